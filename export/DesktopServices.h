#pragma once

#include "ExportServices.h"

class QWidget;

/// The save dialog as a QFileDialog over the window.
class FileSaveDialog : public SaveDialog {
public:
    explicit FileSaveDialog(QWidget* parent) : parent_(parent) {}
    std::optional<QString> askSaveName(const QString& startFolder,
                                       const QString& lastName) override;

private:
    QWidget* parent_;
};

/// The desktop's own programs for a file: notepad on Windows for text, else the handler
/// the desktop has for the file's type. The path goes as one argument, never via a shell.
class DesktopLauncher : public FileLauncher {
public:
    bool openTextFile(const QString& path) override;
    bool openWorkbook(const QString& path) override;
};
