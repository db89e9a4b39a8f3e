#pragma once

#include <QString>

/// Opens exported files for the user without waiting: the text file in the desktop's text
/// editor, the workbook in its spreadsheet program. Tests start nothing.
class FileLauncher {
public:
    virtual ~FileLauncher() = default;
    /// False when no program could be started for it.
    virtual bool openTextFile(const QString& path) = 0;
    virtual bool openWorkbook(const QString& path) = 0;
};
