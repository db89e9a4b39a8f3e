/*
 * Asks for a file name with a modal QFileDialog. Saving and opening share Ask and differ only in
 * the mode passed to it; a cancelled dialog comes back as an empty optional.
 */
#include "DialogFileChooser.h"

#include <QFileDialog>

namespace {

std::optional<QString> Ask(QWidget* parent, const FileQuestion& question,
                           QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, question.title, question.folder, question.filter);
    if (!question.name.isEmpty()) dialog.setObjectName(question.name);
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet, while opening requires an existing file.
    // Both modes select a single file, so the first is the whole answer.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    if (!question.offered.isEmpty()) dialog.selectFile(question.offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> DialogFileChooser::askSaveName(QWidget* parent,
                                                      const FileQuestion& question) {
    return Ask(parent, question, QFileDialog::AcceptSave);
}

std::optional<QString> DialogFileChooser::askOpenName(QWidget* parent,
                                                      const FileQuestion& question) {
    return Ask(parent, question, QFileDialog::AcceptOpen);
}

FileChooser& DialogFileChooser::shared() {
    // Created on the first call and kept until the program ends, so callers may hold the reference
    // but must not delete it.
    static DialogFileChooser chooser;
    return chooser;
}
