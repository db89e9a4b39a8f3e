#pragma once

#include "ExportServices.h"

/// The desktop's own programs for a file: notepad on Windows for text, else the handler
/// the desktop has for the file's type. The path goes as one argument, never via a shell.
class DesktopLauncher : public FileLauncher {
public:
    bool openTextFile(const QString& path) override;
    bool openWorkbook(const QString& path) override;
};
