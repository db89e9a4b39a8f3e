#pragma once

#include <QString>

struct ProgramFolder;

/// The program from the login window to the end: the login window first, the main window
/// once a login succeeds. It returns when the login is cancelled or the main window is closed,
/// with every window beside it closed and the serial port released.
/// Needs a QApplication; keyFolder holds the key of the remembered login.
int RunCompanion(const ProgramFolder& folder, const QString& keyFolder);
