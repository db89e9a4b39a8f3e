#include <gtest/gtest.h>

#ifdef COMPANION_TEST_GUI
#include "RuntimeFolder.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // Every test, and every program it starts, speaks Chinese whatever the machine's locale
    // says; a test of English asks for it. The servers a test starts (PostgreSQL, mosquitto)
    // keep their messages in the words the test waits for.
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "C.UTF-8");
#ifdef COMPANION_TEST_GUI
    // Widgets are real but never need a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does; the processes a test starts inherit it.
    EnsureRuntimeFolder();
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
