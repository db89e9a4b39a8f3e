#pragma once

#include <QRect>
#include <QSize>

class QWidget;

/// Where a side window's frame goes: to the right of the main window's frame where the room
/// (a screen's available area) allows, else as far right as the room allows; shrunk to the
/// room where it is larger, so no part of it ever lies off the screen.
QRect FrameBeside(QSize frame, const QRect& mainFrame, const QRect& room);

/// Shows a top-level window beside the main window (on the main window's screen), at the
/// size it has or smaller, and brings it to the front.
void ShowBeside(QWidget& window, const QWidget* main);

/// Moves a top-level window so that its frame stands in the middle of its screen.
void CentreOnScreen(QWidget& window);
