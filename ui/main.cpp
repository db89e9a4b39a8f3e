// recorder-companion: the login window first; a successful login brings up the main window.
#include "CompanionProgram.h"
#include "ProgramIcon.h"
#include "RememberedPassword.h"
#include "RuntimeFolder.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before Qt looks for it, so that a session without one prints no warning.
    EnsureRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("recorder-companion"));
    QApplication::setWindowIcon(ProgramIcon());
    // The program folder is the folder of the executable; its files are the settings.
    return RunCompanion(QCoreApplication::applicationDirPath(),
                        RememberedPassword::DefaultKeyFolder());
}
