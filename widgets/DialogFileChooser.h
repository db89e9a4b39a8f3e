#pragma once

#include "FileChooser.h"

/// The file chooser of the program: a modal QFileDialog over the window that asks.
class DialogFileChooser : public FileChooser {
public:
    std::optional<QString> askSaveName(QWidget* parent, const FileQuestion& question) override;
    std::optional<QString> askOpenName(QWidget* parent, const FileQuestion& question) override;

    /// The chooser of a window that was given none.
    static FileChooser& shared();
};
