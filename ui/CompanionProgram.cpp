#include "CompanionProgram.h"

#include "Clock.h"
#include "ExportPanel.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PortLine.h"
#include "PortPanel.h"
#include "PortTable.h"
#include "ProgramFolder.h"
#include "ProgramValues.h"
#include "RememberedPassword.h"
#include "SerialDevices.h"
#include "UserFiles.h"

#include <QApplication>

#include <memory>

int RunCompanion(const ProgramFolder& folder, const QString& keyFolder) {
    const QString programFolder = folder.folder;
    ProgramValues values;
    MessageBoxes messages;
    RememberedPassword remembered(keyFolder);

    PortTable portTable(programFolder);
    PortLine port(portTable.resolver());
    EventLoopClock clock;
    std::unique_ptr<MainWindow> mainWindow;

    const auto openMainWindow = [&](QString* why) {
        QString problems;
        portTable.reload(&problems);
        if (!problems.isEmpty()) {
            messages.show(
                {problems, QStringLiteral("System Information"), Message::Icon::Exclamation});
        }
        // A failed start-up leaves nothing behind; the next attempt starts afresh.
        port.close();
        mainWindow = std::make_unique<MainWindow>(
            programFolder, values, port, clock, messages,
            [&] { UserFiles::LoadUserTable(programFolder, values, nullptr); });
        mainWindow->portPanel().setPortTable(SerialDevices::Present, [&] { portTable.reload(); });
        if (!mainWindow->startUp(why)) {
            port.close();
            mainWindow.reset();
            return false;
        }
        mainWindow->exportPanel()->setExportFolder(folder.exportFolder);
        mainWindow->setWindowTitle(mainWindow->windowTitle() + ProgramFolders::TitleNote(folder));
        // The main window is the program: closing it ends the run, whatever else is open.
        QObject::connect(mainWindow.get(), &MainWindow::closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        mainWindow->show();
        messages.setParent(mainWindow.get());
        return true;
    };

    LoginWindow login(programFolder, values, messages, remembered, openMainWindow);
    messages.setParent(&login);
    if (!login.start()) return 0;
    QObject::connect(&login, &LoginWindow::cancelled, qApp, &QCoreApplication::quit);
    login.show();
    const int status = QApplication::exec();
    // Destroyed before the port and the clock they use; the port closes with it.
    messages.setParent(&login);
    mainWindow.reset();
    port.close();
    return status;
}
