// recorder-companion: the login window first; a successful login brings up the main window.
#include "CompanionProgram.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramIcon.h"
#include "RememberedPassword.h"
#include "RuntimeFolder.h"
#include "SteadyHeap.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    KeepHeapSteady();
    // Before Qt looks for it, so that a session without one prints no warning.
    EnsureRuntimeFolder();
    QApplication app(argc, argv);
    GiveBackFreePagesEveryMinute(app);
    QApplication::setApplicationName(QStringLiteral("recorder-companion"));
    QApplication::setWindowIcon(ProgramIcon());

    // Beside the executable in a build tree; the user's own once installed.
    QString why;
    const std::optional<ProgramFolder> folder =
        ProgramFolders::Open(QCoreApplication::applicationDirPath(), &why);
    if (!folder) {
        MessageBoxes messages;
        messages.show({why, QStringLiteral("System Information"), Message::Icon::Exclamation});
        return 1;
    }
    return RunCompanion(*folder, RememberedPassword::DefaultKeyFolder());
}
