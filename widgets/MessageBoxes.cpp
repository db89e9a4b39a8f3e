/*
 * Shows a message as a modal box with a single OK button and returns once the user has closed it.
 */
#include "MessageBoxes.h"

#include <QMessageBox>

void MessageBoxes::show(const Message& message) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (message.icon) {
        case Message::Icon::None:
            break;
        case Message::Icon::Information:
            icon = QMessageBox::Information;
            break;
        // Both kinds share one picture, as QMessageBox has a single warning icon.
        case Message::Icon::Warning:
        case Message::Icon::Exclamation:
            icon = QMessageBox::Warning;
            break;
        case Message::Icon::Critical:
            icon = QMessageBox::Critical;
            break;
    }
    QMessageBox box(icon, message.title, message.text, QMessageBox::Ok, parent_);
    box.exec();
}
