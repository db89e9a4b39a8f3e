#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

/// A program folder of the run's own, made once and reused by every input. It lies in
/// memory where the system offers that, so a whole-file write's sync costs nothing.
class FuzzFolder {
public:
    static FuzzFolder& Get();

    QString path() const { return dir_.path(); }
    /// The file holds exactly these bytes afterwards; nothing means no such file.
    void put(const QString& name, const std::optional<QByteArray>& bytes) const;
    /// The file's bytes; nothing when it is missing.
    std::optional<QByteArray> read(const QString& name) const;

private:
    FuzzFolder();
    QTemporaryDir dir_;
};
