#pragma once

#include <QIcon>
#include <QPixmap>

/// The program's icon, drawn in code: a thermometer over a recorded curve. Both windows use
/// it. Needs a running QGuiApplication.
QIcon ProgramIcon();

/// The icon at one size, in pixels a side.
QPixmap ProgramIconPixmap(int size);
