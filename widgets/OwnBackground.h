#pragma once

#include <QPalette>
#include <QWidget>

/// Has widget fill its rectangle with the window colour before the style draws on it, as the
/// parent beneath would have: the same pixels, but a change repaints the widget alone instead
/// of every parent down to the window. For boxes that change with every transaction.
inline void PaintOwnBackground(QWidget* widget) {
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}
