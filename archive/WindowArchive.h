#pragma once

#include "ArchivedDownload.h"
#include "DownloadRunner.h"

#include <QString>

#include <functional>
#include <optional>

class Questions;

/// What the window's downloads need of the archive: the program folder whose archive.json
/// names it, who asks the user, and the names of the recorder, the line and the user.
struct WindowArchiveParts {
    QString programFolder;
    Questions& questions;
    std::function<QString()> recorderName;
    std::function<QString()> line;
    std::function<QString()> user;
};

/// The window's downloads into the archive: "读取新记录" and "读取所有记录" both run
/// RunArchivedDownload, the archive opened for each download (a server that went away is
/// reached again by the next one). When the recorder on the line is not the archive's of
/// that name the user is asked before its records are added. A problem of the archive never
/// costs the records read: they are in the box all the same.
class WindowArchive : public DownloadRunner {
public:
    explicit WindowArchive(WindowArchiveParts parts);

    Outcome run(RecordDownload& download, const RecordSource& source, std::optional<int> count,
                DownloadObserver& observer) override;

    /// What the last download did in the archive.
    const std::optional<ArchivedDownloadReport>& lastReport() const { return last_; }
    /// The archive's file or server as the last download named it.
    const QString& where() const { return where_; }

private:
    WindowArchiveParts parts_;
    std::optional<ArchivedDownloadReport> last_;
    QString where_;
};
