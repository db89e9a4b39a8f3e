#include "WorkingWindow.h"

#include "ExportPanel.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PortPanel.h"
#include "SerialDevices.h"
#include "UserFiles.h"

#include <QCoreApplication>

WorkingWindow::WorkingWindow(ProgramFolder folder, ProgramValues& values, MessageBoxes& messages)
    : folder_(std::move(folder)),
      values_(values),
      messages_(messages),
      portTable_(folder_.folder),
      port_(portTable_.resolver()) {}

WorkingWindow::~WorkingWindow() {
    // The window and its panels go before the port they use; the port closes then.
    mainWindow_.reset();
    port_.close();
}

bool WorkingWindow::open(QString* why) {
    QString problems;
    portTable_.reload(&problems);
    if (!problems.isEmpty()) {
        messages_.show({problems, QCoreApplication::translate("Companion", "System Information"),
                        Message::Icon::Exclamation});
    }
    // A failed start-up leaves nothing behind; the next attempt starts afresh.
    mainWindow_.reset();
    port_.close();
    const QString programFolder = folder_.folder;
    mainWindow_ = std::make_unique<MainWindow>(
        programFolder, values_, port_, clock_, messages_,
        [this, programFolder] { UserFiles::LoadUserTable(programFolder, values_, nullptr); });
    mainWindow_->portPanel().setPortTable(SerialDevices::Present, [this] { portTable_.reload(); });
    if (!mainWindow_->startUp(why)) {
        mainWindow_.reset();
        port_.close();
        return false;
    }
    mainWindow_->exportPanel()->setExportFolder(folder_.exportFolder);
    mainWindow_->setWindowTitle(mainWindow_->windowTitle() + ProgramFolders::TitleNote(folder_));
    // The main window is the program: closing it ends the run, whatever else is open.
    QObject::connect(mainWindow_.get(), &MainWindow::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    mainWindow_->show();
    messages_.setParent(mainWindow_.get());
    return true;
}
