#pragma once

#include <QIcon>

/// The program's icon, drawn in code: a thermometer over a recorded curve. Both windows use
/// it. Needs a running QGuiApplication.
QIcon ProgramIcon();
