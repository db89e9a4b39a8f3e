// recorder-companion: the login window first; a successful login brings up the main window.
#include "CompanionProgram.h"
#include "Language.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramIcon.h"
#include "RememberedPassword.h"
#include "RuntimeFolder.h"
#include "SteadyHeap.h"

#include <QApplication>

#include <cstdio>

#include <optional>

int main(int argc, char** argv) {
    KeepHeapSteady();
    // Before Qt looks for it, so that a session without one prints no warning.
    EnsureRuntimeFolder();
    QString badLanguage;
    const QString language = Languages::TakeOption(argc, argv, &badLanguage);
    QApplication app(argc, argv);
    if (!badLanguage.isEmpty()) {
        std::fprintf(stderr, "recorder-companion: %s\n", qPrintable(badLanguage));
        return 2;
    }
    GiveBackFreePagesEveryMinute(app);
    QApplication::setApplicationName(QStringLiteral("recorder-companion"));
    QApplication::setWindowIcon(ProgramIcon());

    // The language first: every text from here on is in it.
    const QString executableFolder = QCoreApplication::applicationDirPath();
    QString why;
    if (!Languages::Install(
            Languages::Decide(language, ProgramFolders::Choose(executableFolder).folder), &why)) {
        std::fprintf(stderr, "recorder-companion: %s\n", qPrintable(why));
    }

    // Beside the executable in a build tree; the user's own once installed.
    const std::optional<ProgramFolder> folder = ProgramFolders::Open(executableFolder, &why);
    if (!folder) {
        MessageBoxes messages;
        messages.show({why, QCoreApplication::translate("Companion", "System Information"),
                       Message::Icon::Exclamation});
        return 1;
    }
    return RunCompanion(*folder, RememberedPassword::DefaultKeyFolder());
}
