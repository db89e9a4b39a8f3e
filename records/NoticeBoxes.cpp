/*
 * Shows notices in one reusable, non-modal message box, so show() returns without waiting for an
 * answer.
 */
#include "NoticeBoxes.h"

#include <QMessageBox>

void NoticeBoxes::show(const Message& message) {
    // Closing the box deletes it, which clears the QPointer; the next notice then builds a new
    // one.
    if (!box_) {
        box_ = new QMessageBox(parent_);
        box_->setObjectName(QStringLiteral("NoticeBox"));
        box_->setAttribute(Qt::WA_DeleteOnClose);
        box_->setStandardButtons(QMessageBox::Ok);
        box_->setWindowModality(Qt::NonModal);
    }
    box_->setIcon(message.icon == Message::Icon::None ? QMessageBox::NoIcon
                                                      : QMessageBox::Information);
    box_->setWindowTitle(message.title);
    box_->setText(message.text);
    box_->show();
    box_->raise();
}
