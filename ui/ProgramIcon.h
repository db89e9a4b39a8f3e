#pragma once

#include <QIcon>
#include <QPixmap>

/// The program's icon, drawn in code: a thermometer over a recorded curve. Every window uses
/// it. One icon for the whole run, each size drawn when first asked for (a window asks when it
/// is shown), once. Needs a running QGuiApplication.
QIcon ProgramIcon();

/// The icon at one size, in pixels a side.
QPixmap ProgramIconPixmap(int size);
