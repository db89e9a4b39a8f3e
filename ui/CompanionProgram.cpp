#include "CompanionProgram.h"

#include "LoginWindow.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramValues.h"
#include "ProgramWindow.h"
#include "RememberedPassword.h"
#include "WindowLibrary.h"

#include <QApplication>
#include <QPointer>

#include <memory>

int RunCompanion(const ProgramFolder& folder, const QString& keyFolder) {
    ProgramValues values;
    MessageBoxes messages;
    RememberedPassword remembered(keyFolder);
    // The main window and all it needs come from their library at the first login: the login
    // window is up before any of it is loaded.
    WindowLibrary library(WindowLibrary::PathFrom(QCoreApplication::applicationDirPath()));
    std::unique_ptr<ProgramWindow> mainWindow;

    const auto openMainWindow = [&](QString* why) {
        if (!mainWindow) {
            const MakeProgramWindow make = library.entry(why);
            if (!make) return false;
            mainWindow.reset(make(folder, values, messages));
        }
        return mainWindow->open(why);
    };

    // Once the main window is up the login window is not needed again: its widgets and its
    // window's backing store go then.
    QPointer<LoginWindow> login =
        new LoginWindow(folder.folder, values, messages, remembered, openMainWindow);
    messages.setParent(login);
    if (!login->start()) {
        delete login;
        return 0;
    }
    QObject::connect(login, &LoginWindow::cancelled, qApp, &QCoreApplication::quit);
    QObject::connect(login, &LoginWindow::loggedIn, login, &QObject::deleteLater);
    login->show();
    const int status = QApplication::exec();
    // The main window goes first, with the windows beside it; the port closes with it.
    messages.setParent(login);
    mainWindow.reset();
    delete login;
    return status;
}
