/*
 * Drives a LoginWindow with key presses and mouse clicks and checks what it shows, whom it logs in
 * and when it closes. Most tests go through Window::open, which writes login.set, starts the
 * window and waits until it is active; other files have to be written before that call. The last
 * two leave login.set out, so start() blocks in the modal first-password dialog, and
 * WhenDialogShows must be armed beforehand to answer it. Results are read from the opener's
 * counter, the recorded messages and the files in the folder.
 */
#include "FirstPasswordDialog.h"
#include "LoginFixture.h"
#include "LoginWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

/// frmLogin on real files, with an opener that records who was logged in when it ran.
struct Window : LoginFixture {
    // These three stand before window because its opener uses them. The opener reads
    // openerSucceeds at each call, so a test can change the outcome between two attempts.
    int opened = 0;
    QString userWhenOpened;
    bool openerSucceeds = true;
    LoginWindow window{folder.path(), values, messages, remembered, [this](QString*) {
                           ++opened;
                           // Copied at the moment of the call, which proves that CurrentUser is
                           // set before the main window is opened and not after.
                           userWhenOpened = values.CurrentUser;
                           return openerSucceeds;
                       }};

    /// Starts on the given login.set and shows the window, active, as the program does.
    void open(const char* loginSet) {
        write(QStringLiteral("login.set"), loginSet);
        // With login.set present the chooser must stay unused. If it is called, the test fails at
        // once instead of waiting in a dialog that nobody answers.
        window.setAdminPasswordChooser([]() -> std::optional<QString> {
            ADD_FAILURE() << "login.set is there; nobody should be asked";
            return std::nullopt;
        });
        ASSERT_TRUE(window.start());
        window.show();
        // Being exposed is not enough here: QApplication::focusWidget() is null while no window of
        // the program is active, and several tests read it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QStringList texts() const {
        QStringList t;
        for (const Message& m : messages.shown)
            t << m.text;
        return t;
    }
};

// Finds a child by type and object name. A miss is recorded without ending the test and null is
// returned, so callers have to check the pointer before they use it.
template <typename W>
W* Control(QWidget& window, const char* name) {
    W* w = window.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(LoginWindow, LooksAsDescribed) {
    Window w;
    w.open("\"admin\",\"pw\"");
    LoginWindow& window = w.window;

    EXPECT_EQ(window.objectName(), QStringLiteral("frmLogin"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Login"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(417, 237));
    EXPECT_EQ(window.maximumSize(), QSize(417, 237));
    EXPECT_EQ(window.windowType(), Qt::Dialog);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());

    EXPECT_NE(Control<QWidget>(window, "Picture3"), nullptr);
    EXPECT_NE(Control<QWidget>(window, "Picture1"), nullptr);
    QLabel* Label1 = Control<QLabel>(window, "Label1");
    ASSERT_NE(Label1, nullptr);
    EXPECT_EQ(Label1->text(), QStringLiteral("PX7735 temperature acquisition software"));
    EXPECT_EQ(Label1->font().pointSize(), 15);
    EXPECT_TRUE(Label1->font().bold());
    // The family list only has to contain this font, so fallback families beside it are accepted.
    EXPECT_TRUE(Label1->font().families().contains(QStringLiteral("黑体")));

    QLabel* name = Control<QLabel>(window, "lblLabels(0)");
    QLabel* password = Control<QLabel>(window, "lblLabels(1)");
    ASSERT_TRUE(name && password);
    EXPECT_EQ(name->text(), QStringLiteral("User Name(&U):"));
    EXPECT_EQ(password->text(), QStringLiteral("PassWord(&P):"));
    // The buddy is where the label's mnemonic sends the focus: Alt+U to the name and Alt+P to the
    // password.
    EXPECT_EQ(name->buddy(), window.txtUserName());
    EXPECT_EQ(password->buddy(), window.txtPassword());
    EXPECT_EQ(window.txtUserName()->objectName(), QStringLiteral("txtUserName"));
    EXPECT_EQ(window.txtPassword()->objectName(), QStringLiteral("txtPassword"));
    EXPECT_EQ(window.txtPassword()->echoMode(), QLineEdit::Password);
    // The echo mode only says that the text is masked. The mask character comes from the style, so
    // it is asked for with the box itself as the widget.
    EXPECT_EQ(window.txtPassword()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                       nullptr, window.txtPassword()),
              '*');
    EXPECT_EQ(window.Check1()->text(), QStringLiteral("Remember username and password"));
    EXPECT_FALSE(window.Check1()->isChecked());
    EXPECT_EQ(window.cmdOK()->text(), QStringLiteral("Login"));
    EXPECT_EQ(window.cmdCancel()->text(), QStringLiteral("Cancle"));
    EXPECT_FALSE(window.cmdOK()->isDefault());
}

TEST(LoginWindow, EnterMovesFromTheNameToThePasswordAndThenLogsIn) {
    Window w;
    w.open("\"admin\",\"{hash:pw}\"");
    // The spy has to be connected before the login, since it counts only signals emitted after its
    // creation.
    QSignalSpy loggedIn(&w.window, &LoginWindow::loggedIn);
    w.window.txtUserName()->setFocus();
    QTest::keyClicks(w.window.txtUserName(), QStringLiteral("admin"));

    QTest::keyClick(w.window.txtUserName(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.window.txtPassword());
    // The first Enter may only move the focus; the opener has not run and no message about the
    // empty password appears.
    EXPECT_EQ(w.opened, 0);
    EXPECT_TRUE(w.messages.shown.empty());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
    // Key_Enter is the key on the number pad, while the name box got Key_Return. Using both covers
    // the two key codes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(w.opened, 1);
    EXPECT_EQ(w.userWhenOpened, QStringLiteral("admin"));
    EXPECT_TRUE(w.messages.shown.empty()) << Text(w.texts().join('\n'));
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(loggedIn.count(), 1);
}

TEST(LoginWindow, AFailedAttemptKeepsWhatWasTypedAndTheWindowOpen) {
    Window w;
    w.open("\"admin\",\"{hash:pw}\"");
    QTest::keyClicks(w.window.txtUserName(), QStringLiteral("admin"));
    QTest::keyClicks(w.window.txtPassword(), QStringLiteral("bad"));
    // The box is ticked before the failing attempt so that the last check can show that a refused
    // login is not remembered.
    QTest::mouseClick(w.window.Check1(), Qt::LeftButton);
    QTest::mouseClick(w.window.cmdOK(), Qt::LeftButton);

    EXPECT_EQ(w.texts(), QStringList{QStringLiteral("用户名或密码错误!")});
    EXPECT_EQ(w.opened, 0);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.window.txtUserName()->text(), QStringLiteral("admin"));
    EXPECT_EQ(w.window.txtPassword()->text(), QStringLiteral("bad"));
    EXPECT_TRUE(w.window.Check1()->isChecked());
    // Still one line: a remembered login would have added a second, as in the file
    // BoxesArePrefilledWithTheRememberedLogin writes.
    EXPECT_EQ(w.lines(QStringLiteral("startlogin.set")).size(), 1);
}

TEST(LoginWindow, EmptyNameIsRefusedWhateverThePassword) {
    Window w;
    w.open("\"admin\",\"pw\"");
    // The password is the right one, so the refusal can only come from the empty name.
    QTest::keyClicks(w.window.txtPassword(), QStringLiteral("pw"));
    QTest::keyClick(w.window.txtPassword(), Qt::Key_Return);
    EXPECT_EQ(w.texts(), QStringList{QStringLiteral("用户名不能为空!")});
    EXPECT_EQ(w.opened, 0);
}

TEST(LoginWindow, EnterOnTheWindowLogsInOnlyWhileNoControlHasTheFocus) {
    Window w;
    w.open("\"admin\",\"pw\"");
    w.window.txtUserName()->setText(QStringLiteral("admin"));
    w.window.txtPassword()->setText(QStringLiteral("pw"));

    w.window.Check1()->setFocus();
    QTest::keyClick(w.window.Check1(), Qt::Key_Return);
    EXPECT_EQ(w.opened, 0);
    // Return on the focused check box neither ticks it nor reaches the window's own login
    // handling.
    EXPECT_FALSE(w.window.Check1()->isChecked());

    w.window.Check1()->clearFocus();
    // The key is sent straight to the window, so this makes sure that no control holds the focus,
    // which is the condition under test.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&w.window, Qt::Key_Return);
    EXPECT_EQ(w.opened, 1);
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(LoginWindow, AMainWindowThatDidNotComeUpLeavesTheLoginWindowForAnotherTry) {
    Window w;
    w.open("\"admin\",\"pw\"");
    w.openerSucceeds = false;
    w.window.txtUserName()->setText(QStringLiteral("admin"));
    w.window.txtPassword()->setText(QStringLiteral("pw"));
    QTest::mouseClick(w.window.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(w.texts(),
              QStringList{QStringLiteral(" 登录失败，请检查您是否有此权限或与系统管理员联系！")});
    EXPECT_TRUE(w.window.isVisible());

    w.openerSucceeds = true;
    // The same click on the same window now succeeds, with the boxes untouched since the failure.
    // The counter reaches 2 because the failed call counted as well.
    QTest::mouseClick(w.window.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(w.opened, 2);
    EXPECT_FALSE(w.window.isVisible());
}

TEST(LoginWindow, CancelOrClosingEndsWithoutALogin) {
    const std::function<void(LoginWindow&)> ways[] = {
        [](LoginWindow& window) { QTest::mouseClick(window.cmdCancel(), Qt::LeftButton); },
        [](LoginWindow& window) { window.close(); },
    };
    for (const auto& leave : ways) {
        // Each way of leaving gets its own folder, window and counters, since the previous window
        // is already closed.
        Window w;
        w.open("\"admin\",\"pw\"");
        QSignalSpy cancelled(&w.window, &LoginWindow::cancelled);
        leave(w.window);
        // Exactly one signal is expected, so a way out that both cancels and closes must not
        // report it twice.
        EXPECT_EQ(cancelled.count(), 1);
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_EQ(w.opened, 0);
    }
}

TEST(LoginWindow, BoxesArePrefilledWithTheRememberedLogin) {
    Window w;
    // Written before open(), because the boxes are filled by the time start() and show() are done.
    // The first line is an empty pair; the remembered login is the second.
    w.write(QStringLiteral("startlogin.set"), "\"\",\"\"\r\n\"admin\",\"{sbox:pw}\"\r\n");
    w.open("\"admin\",\"{hash:pw}\"");
    EXPECT_EQ(w.window.txtUserName()->text(), QStringLiteral("admin"));
    EXPECT_EQ(w.window.txtPassword()->text(), QStringLiteral("pw"));
    // Filling the boxes does not tick the check box, so remembering has to be asked for anew.
    EXPECT_FALSE(w.window.Check1()->isChecked());
    QTest::mouseClick(w.window.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(w.opened, 1);
}

/// Answers the first-password dialog once it is up, then lets the test go on.
void WhenDialogShows(std::function<void(FirstPasswordDialog&)> answer) {
    // Made on the heap because this function returns before the dialog exists. The timer then
    // fires inside the dialog's own event loop, while the test is still waiting in start().
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<FirstPasswordDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up yet, or another modal widget may be; the next timeout, 10 ms
        // later, looks again.
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the answer runs, so that events handled meanwhile cannot start a second
        // answer. deleteLater waits for the event loop, which keeps the running lambda and its
        // captures alive until it has returned.
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
        // Whatever the checks found, the dialog must not stay up and hang the test.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->reject();
        }
    });
    poll->start();
}

void Type(QLineEdit* box, const QString& text) {
    // Clearing first makes the box hold exactly the given text. With an empty string nothing is
    // typed and the box stays empty.
    box->clear();
    QTest::keyClicks(box, text);
}

void ClickOk(FirstPasswordDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

TEST(LoginWindow, WithoutAnInitialPasswordTheOperatorChoosesAdminsPasswordTwice) {
    Window w;
    // Has to be set up before start(), which does not return until the dialog is closed.
    WhenDialogShows([](FirstPasswordDialog& dialog) {
        // The first window of a first start stands in the middle of the screen.
        const QRect room = dialog.screen()->availableGeometry();
        // Halving odd sizes can shift a centre by a pixel on each axis. An offset of (1, 1) has
        // length 2 and still passes; (2, 1) does not.
        EXPECT_LE((dialog.frameGeometry().center() - room.center()).manhattanLength(), 2)
            << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
        Type(dialog.txtNewPassword(), QStringLiteral("Adm-1"));
        Type(dialog.txtConfirmPassword(), QStringLiteral("Adm-2"));
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.lblProblem()->text().contains(QStringLiteral("不一致")));

        // Both boxes are equal here, so only the check for an empty password can refuse them.
        Type(dialog.txtNewPassword(), QString());
        Type(dialog.txtConfirmPassword(), QString());
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.lblProblem()->text().contains(QStringLiteral("不能为空")));

        Type(dialog.txtNewPassword(), QStringLiteral("Adm-1"));
        Type(dialog.txtConfirmPassword(), QStringLiteral("Adm-1"));
        ClickOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(w.window.start());
    EXPECT_TRUE(w.folder.exists(QStringLiteral("login.set")));
    EXPECT_TRUE(w.messages.shown.empty());

    w.window.show();
    w.window.txtUserName()->setText(QStringLiteral("admin"));
    w.window.txtPassword()->setText(QStringLiteral("Adm-1"));
    // Logging in with the chosen password shows that what was written to login.set can be used by
    // the same window straight away.
    QTest::mouseClick(w.window.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(w.opened, 1);
    EXPECT_EQ(w.userWhenOpened, QStringLiteral("admin"));
}

TEST(LoginWindow, CancellingTheFirstPasswordEndsTheProgramWithoutLoginSet) {
    Window w;
    WhenDialogShows([](FirstPasswordDialog& dialog) {
        // A password is typed before the dialog is rejected, so the test shows that text left in
        // the box is not saved.
        Type(dialog.txtNewPassword(), QStringLiteral("Adm-1"));
        dialog.reject();
    });
    EXPECT_FALSE(w.window.start());
    EXPECT_FALSE(w.folder.exists(QStringLiteral("login.set")));
}

}  // namespace
