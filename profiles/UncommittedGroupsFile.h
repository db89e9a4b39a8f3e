#pragma once

#include "CommitLog.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <set>
#include <vector>

/// The commit log in the program folder, "uncommitted-groups.json", shared by the window and
/// recorder-cli: one entry a recorder, by its line (the device or network address) and
/// station. A damaged file is not trusted: every part counts as pending, and the next keep
/// moves the file aside (".damaged") before it writes a new one. Read, changed and written
/// under a lock file, so that two programs applying to two lines at once keep both entries.
class UncommittedGroupsFile : public CommitLog {
public:
    UncommittedGroupsFile(const QString& folder, QString line, int station);

    Pending pending() override;
    bool keep(const std::set<int>& parts, QString* why) override;

    struct Entry {
        QString line;
        int station = 0;
        std::set<int> parts;
        bool operator==(const Entry&) const = default;
    };
    /// The entries of the file's text, or nothing with why when it is damaged.
    static std::optional<std::vector<Entry>> Parse(const QByteArray& text, QString* why);
    static QByteArray Text(const std::vector<Entry>& entries);

    static constexpr char kFileName[] = "uncommitted-groups.json";
    static constexpr char kFormat[] = "recorder-companion uncommitted groups";

private:
    /// The file's entries; nothing with why when it is there but cannot be trusted.
    std::optional<std::vector<Entry>> load(QString* why) const;

    QString path_;
    QString line_;
    int station_;
};
