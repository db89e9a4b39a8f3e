/*
 * Joins a real LoginWindow to a real MainWindow through the opener callback and checks both
 * outcomes of a login. The login window calls openMainWindow, which builds the main window, runs
 * its startUp and shows it, or drops it again on failure. A null mainWindow therefore means that
 * no start-up has succeeded yet. Both windows share the folder, the values and the recorded
 * messages, so the settings files must be in place before a login is attempted.
 */
#include "FakeSerialPort.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PasswordHash.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "RememberedPassword.h"
#include "TempProgramFolder.h"
#include "UserFiles.h"
#include "VirtualClock.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The program's own wiring, with a fake port: the login window opens the main window.
class LoginToMainWindow : public ::testing::Test {
protected:
    // This body runs after the members, login among them, are built. The files are therefore in
    // place for login.start(), not for the LoginWindow constructor.
    LoginToMainWindow() {
        folder.write(QStringLiteral("login.set"),
                     QStringLiteral("\"admin\",\"%1\"\r\n")
                         .arg(*PasswordHash::Hash(QStringLiteral("s3cret")))
                         .toUtf8());
        folder.write(QStringLiteral("startlogin.set"), "\"\",\"\"\r\n");
        folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
        folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    }

    bool openMainWindow(QString* why) {
        mainWindow = std::make_unique<MainWindow>(
            folder.path(), values, port, clock, messages,
            [this] { UserFiles::LoadUserTable(folder.path(), values, nullptr); });
        if (!mainWindow->startUp(why)) {
            // A window whose start-up failed is discarded, so the next attempt builds a fresh one.
            mainWindow.reset();
            return false;
        }
        mainWindow->show();
        return true;
    }

    // Order matters: port is built on clock, and login on the members above it. Destruction runs
    // backwards, so both windows go before the port, clock and values they were given.
    TempProgramFolder folder;
    QTemporaryDir keys;
    VirtualClock clock;
    FakeSerialPort port{clock};
    ProgramValues values;
    RecordingMessages messages;
    RememberedPassword remembered{keys.path()};
    std::unique_ptr<MainWindow> mainWindow;
    LoginWindow login{folder.path(), values, messages, remembered,
                      [this](QString* why) { return openMainWindow(why); }};
};

TEST_F(LoginToMainWindow, TypingNameAndPasswordAndEnterShowsTheMainWindow) {
    ASSERT_TRUE(login.start());
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    login.txtUserName()->setFocus();
    QTest::keyClicks(login.txtUserName(), QStringLiteral("admin"));
    QTest::keyClick(login.txtUserName(), Qt::Key_Return);
    ASSERT_TRUE(login.txtPassword()->hasFocus());
    QTest::keyClicks(login.txtPassword(), QStringLiteral("s3cret"));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);

    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(values.CurrentUser, QStringLiteral("admin"));
    EXPECT_EQ(values.UserNames[0], QStringLiteral("admin")) << "start-up reads the table again";
    EXPECT_TRUE(port.isOpen()) << "the stored port COM4 was opened";
    // 21 is the second field of ModSet.set, "1,21,20,1".
    EXPECT_EQ(mainWindow->findChild<QLineEdit*>(QStringLiteral("txtStationID"))->text(),
              QStringLiteral("21"));
}

TEST_F(LoginToMainWindow, AFailedStartUpKeepsTheLoginWindowAndTheNextAttemptRetries) {
    // Without comm.set the main window's startUp fails, which the opener passes back to the login
    // window as false.
    QFile::remove(folder.filePath(QStringLiteral("comm.set")));
    ASSERT_TRUE(login.start());
    login.show();
    login.txtUserName()->setText(QStringLiteral("admin"));
    login.txtPassword()->setText(QStringLiteral("s3cret"));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_TRUE(login.isVisible());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral(" 登录失败，请检查您是否有此权限或与系统管理员联系！"));

    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    // Nothing is typed again: the retry relies on the name and password still standing in their
    // boxes.
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
}

}  // namespace
