#pragma once

#include <QString>

#include <optional>

class QWidget;

/// What a file dialog asks: its title, the folder it starts in, the name offered (a name, or
/// a whole path, whose folder then wins) and the filter. The name is the dialog's objectName.
struct FileQuestion {
    QString title;
    QString folder;
    QString offered;
    QString filter;
    QString name;
};

/// The one way the windows ask the user for a file name, so that tests answer it without a
/// dialog. A save question asks before it overwrites and adds no extension; an open question
/// takes only a file that exists.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    /// The full path chosen, or nothing when the user cancelled.
    virtual std::optional<QString> askSaveName(QWidget* parent, const FileQuestion& question) = 0;
    virtual std::optional<QString> askOpenName(QWidget* parent, const FileQuestion& question) = 0;
};
