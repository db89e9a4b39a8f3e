// The main window's library as the program opens it after a login: found where the build puts
// it, refused in words when it is missing or damaged, and the main window coming up through
// it on the program's own values, port and messages.
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramValues.h"
#include "ProgramWindow.h"
#include "QtSerialPort.h"
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"
#include "WindowLibrary.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QWidget* ShownMainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String("frmMain")) return top;
    }
    return nullptr;
}

bool DeviceIsFree(const QString& device) {
    QtSerialPort other([&device](int) { return device; });
    other.setPortNumber(0);
    other.setBaudRate(19200);
    const bool opened = other.open();
    other.close();
    return opened;
}

TEST(WindowLibrary, TheProgramAndItsProcessTestsFindTheLibraryTheBuildMade) {
    // The program's folder in the build tree, and the tests' own beside it.
    for (const char* folder : {PROGRAM_DIR, TEST_DIR}) {
        WindowLibrary library(WindowLibrary::PathFrom(QString::fromUtf8(folder)));
        QString why;
        EXPECT_NE(library.entry(&why), nullptr) << folder << ": " << why.toStdString();
    }
}

TEST(WindowLibrary, AMissingOrDamagedLibraryIsRefusedInWords) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("librecorder-companion-window.so"), "not a library at all");
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"no such file", folder.filePath(QStringLiteral("nothing-here"))},
        {"a file that is not a library",
         folder.filePath(QStringLiteral("recorder-companion-window"))},
        {"a library without the entry",
         QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/Qt6Core")},
    };
    for (const auto& c : cases) {
        WindowLibrary library(c.path);
        QString why;
        EXPECT_EQ(library.entry(&why), nullptr) << c.what;
        EXPECT_TRUE(why.startsWith(QStringLiteral("主窗口的程序库无法载入："))) << c.what;
        EXPECT_FALSE(why.contains(QStringLiteral("Unknown error")))
            << c.what << ": the reason follows";
        EXPECT_GT(why.size(), 40) << c.what << ": the reason follows";
        // Asked again (the operator logs in again), it answers the same, without a crash.
        EXPECT_EQ(library.entry(nullptr), nullptr) << c.what;
    }
}

TEST(WindowLibrary, TheMainWindowComesUpThroughItOnTheProgramsValuesAndGoesWithItsPort) {
    TempProgramFolder folder;
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start(folder.filePath(QStringLiteral("recorder.pty")),
                          {QStringLiteral("--station"), QStringLiteral("21")}))
        << sim.why().toStdString();
    folder.write(QStringLiteral("ports.set"),
                 QStringLiteral("4,\"%1\"\r\n").arg(sim.linkPath()).toUtf8());
    folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");

    WindowLibrary library(WindowLibrary::PathFrom(QStringLiteral(PROGRAM_DIR)));
    QString why;
    const MakeProgramWindow make = library.entry(&why);
    ASSERT_NE(make, nullptr) << why.toStdString();
    ProgramValues values;
    MessageBoxes messages;
    std::unique_ptr<ProgramWindow> window(
        make(ProgramFolder{folder.path(), folder.path(), true}, values, messages));

    // Without comm.set the window must not come up; the next attempt starts afresh.
    EXPECT_FALSE(window->open(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("comm.set"))) << why.toStdString();
    EXPECT_EQ(ShownMainWindow(), nullptr);

    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    ASSERT_TRUE(window->open(&why)) << why.toStdString();
    EXPECT_NE(ShownMainWindow(), nullptr);
    EXPECT_EQ(values.PortNumber, 4) << "the start-up filled the program's own values";
    EXPECT_EQ(values.BaudRate, 19200);
    EXPECT_FALSE(DeviceIsFree(sim.linkPath())) << "the window holds its port";

    messages.setParent(nullptr);
    window.reset();
    EXPECT_EQ(ShownMainWindow(), nullptr);
    EXPECT_TRUE(DeviceIsFree(sim.linkPath())) << "the port goes with the window";
}

}  // namespace
