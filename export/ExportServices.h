#pragma once

#include <QString>

#include <optional>

/// The save dialog of the text export (CommonDialog1): filter "txt (*.txt)", overwrite
/// prompt, no default extension. Tests answer it.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    /// The full path chosen, or nothing when the dialog was cancelled. lastName is the name
    /// chosen the time before, offered again.
    virtual std::optional<QString> askSaveName(const QString& startFolder,
                                               const QString& lastName) = 0;
};

/// Opens exported files for the user without waiting: the text file in the desktop's text
/// editor, the workbook in its spreadsheet program. Tests start nothing.
class FileLauncher {
public:
    virtual ~FileLauncher() = default;
    /// False when no program could be started for it.
    virtual bool openTextFile(const QString& path) = 0;
    virtual bool openWorkbook(const QString& path) = 0;
};
