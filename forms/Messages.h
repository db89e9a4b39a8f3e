#pragma once

#include <QCoreApplication>
#include <QString>

/// A modal message: text, title, an icon or none, and an OK button.
struct Message {
    enum class Icon { None, Information, Warning, Exclamation, Critical };
    QString text;
    QString title;
    Icon icon = Icon::None;
};

/// Shows messages to the user. The window uses modal boxes; tests record them.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const Message& message) = 0;
};

/// The title of the messages that tell the user a box holds no usable number.
inline QString InputProblemTitle() {
    return QCoreApplication::translate("Messages", "输入有误");
}
