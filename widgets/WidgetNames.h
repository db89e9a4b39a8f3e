#pragma once

#include <QString>

class QLabel;
class QWidget;

/// Gives a control its own name, as the window's code and the tests call it.
template <typename W>
W* Named(W* widget, const QString& objectName) {
    widget->setObjectName(objectName);
    return widget;
}

/// Makes label the buddy of box, and gives the box the label's text as its accessible name,
/// so keyboard and screen-reader users meet the box under the name the user sees.
void Label(QLabel* label, QWidget* box);
