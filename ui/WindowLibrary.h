#pragma once

#include "ProgramWindow.h"

#include <QString>

/// The main window's library, opened on first use and kept open for the rest of the run.
class WindowLibrary {
public:
    /// Where the program looks for it: a folder of its own at the same place from the
    /// executable's folder in a build tree and installed (the package's private library
    /// folder), so that nothing is searched for. Without the platform's prefix and suffix.
    static QString PathFrom(const QString& executableFolder);

    explicit WindowLibrary(QString path) : path_(std::move(path)) {}

    /// The library's entry, opening the library the first time; null, with why in words,
    /// when it cannot be opened or lacks the entry.
    MakeProgramWindow entry(QString* why);

private:
    QString path_;
    MakeProgramWindow entry_ = nullptr;
};
