// A translation in which every English text stands between "⟦" and "⟧", loaded into the real
// windows: a Chinese text that shows outside the marks never passed the translation system.
// The rooms translated so far are walked: the frame of the main window, its top row and
// command group, the settings pages, the login, the first password, the device dialog and the
// difference view, and the messages they give.
#include "FirstPasswordDialog.h"
#include "LanguageChoice.h"
#include "LoginWindow.h"
#include "MainWindowOnAFakePort.h"
#include "PortDevicesDialog.h"
#include "ProfileDifferenceDialog.h"
#include "PseudoTranslated.h"
#include "QuestionBoxes.h"
#include "RememberedPassword.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using namespace pseudo;

// The order of the bases matters: the constructor of PseudoTranslated installs the translator
// before MainWindowOnAFakePort is built, so texts fetched during that construction are already
// marked. Destruction runs the other way round, and the translator goes last.
struct MainWindowPseudo : PseudoTranslated, MainWindowOnAFakePort {};

TEST_F(MainWindowPseudo, TheFrameTheTopRowAndTheSettingsPagesShowNoTextThatBypassedIt) {
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    window.show();
    EXPECT_TRUE(WhollyMarked(window.windowTitle())) << window.windowTitle().toStdString();
    ExpectNoBypass(window.SSTab1()->tabBar(), "tabs");
    for (const int page : {1, 2}) {
        window.SSTab1()->setCurrentIndex(page);
        QApplication::processEvents();
        // The walk takes hidden widgets too, since findChildren does not ask whether a widget is
        // visible.
        ExpectNoBypass(window.SSTab1()->widget(page), "page " + std::to_string(page));
    }
    for (const char* name : {"Frame10", "Frame5", "Frame6", "Frame1", "FrameLanguage"}) {
        const auto* group = window.findChild<QWidget*>(QString::fromLatin1(name));
        // ExpectNoBypass dereferences its root, so a group that is no longer found under its name
        // must end the test here.
        ASSERT_NE(group, nullptr) << name;
        ExpectNoBypass(group, name);
    }
    // Stricter than the walks above: a plain "COM" holds no Chinese and would pass ExpectNoBypass,
    // but it fails WhollyMarked because it does not start with the opening mark.
    for (const QString& tab : {window.SSTab1()->tabText(1), window.SSTab1()->tabText(2)})
        EXPECT_TRUE(WhollyMarked(tab)) << tab.toStdString();

    // The messages of the port group and the language choice.
    messages.shown.clear();
    window.findChild<QPushButton*>(QStringLiteral("cmdCom"))->click();
    QApplication::processEvents();
    window.languageChoice()->ComboLanguage()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand.
    emit window.languageChoice()->ComboLanguage()->activated(1);
    QApplication::processEvents();
    // ExpectMessagesMarked loops over what was recorded and would pass on an empty list; this
    // floor makes sure there is something to check.
    EXPECT_GE(messages.shown.size(), 2u);
    ExpectMessagesMarked(messages.shown, "main window");
}

TEST_F(PseudoTranslated, TheLoginWindowAndItsMessagesAreWhollyTranslated) {
    TempProgramFolder folder;
    QTemporaryDir keys;
    RememberedPassword remembered(keys.filePath(QStringLiteral("recorder-companion")));
    ProgramValues values;
    RecordingMessages messages;
    folder.write(QStringLiteral("login.set"), "\"admin\",\"x\"\r\n");
    LoginWindow login(folder.path(), values, messages, remembered, [](QString*) { return true; });
    ASSERT_TRUE(login.start());
    login.show();
    ExpectNoBypass(&login, "login");
    // Its captions are English as written; the translation spells them.
    for (auto* w : login.findChildren<QWidget*>()) {
        for (const auto& [what, text] : TextsOf(w)) {
            // An English text left untranslated has no Chinese in it, so ExpectNoBypass cannot
            // notice it; these two kinds must therefore be wholly marked. Tips, placeholders and
            // the rest get only the Chinese check.
            if (what != QLatin1String("caption") && what != QLatin1String("window title")) continue;
            EXPECT_TRUE(WhollyMarked(text))
                << w->objectName().toStdString() << " \"" << text.toStdString() << "\"";
        }
    }
    // findChildren leaves out the login window itself, so its own title needs a separate check.
    EXPECT_TRUE(WhollyMarked(login.windowTitle()));
    login.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    ASSERT_FALSE(messages.shown.empty());
    ExpectMessagesMarked(messages.shown, "login");
}

TEST_F(PseudoTranslated, TheFirstPasswordDialogAndItsProblemsAreTranslated) {
    FirstPasswordDialog dialog;
    dialog.show();
    dialog.accept();
    // TextsOf skips empty texts, so without this check a dialog that reported no problem would
    // pass the walk below.
    EXPECT_FALSE(dialog.lblProblem()->text().isEmpty());
    ExpectNoBypass(&dialog, "first password, empty");
    dialog.txtNewPassword()->setText(QStringLiteral("a"));
    dialog.txtConfirmPassword()->setText(QStringLiteral("b"));
    dialog.accept();
    ExpectNoBypass(&dialog, "first password, two different");
}

TEST_F(PseudoTranslated, TheDeviceDialogIsTranslated) {
    TempProgramFolder folder;
    RecordingMessages messages;
    // The listing handed to the dialog is empty, whatever serial devices the machine running the
    // test has.
    PortDevicesDialog dialog(
        4, {QStringLiteral("/dev/ttyS3"), true}, folder.path(),
        [] { return std::vector<SerialDevice>{}; }, messages);
    dialog.show();
    ExpectNoBypass(&dialog, "devices");
    // A device that is gone when it is given to the port.
    dialog.table()->selectRow(0);
    dialog.assignClicked();
    ExpectMessagesMarked(messages.shown, "devices");
}

TEST_F(PseudoTranslated, TheDifferenceViewIsTranslatedInBothModes) {
    RecorderProfile held;
    RecorderProfile wanted;
    wanted.channels[2] = 5;
    wanted.channels[kPolledDevicesBox] = 12;
    wanted.recordInterval = 300;
    wanted.baudCode = 2;
    wanted.description = QStringLiteral("line 3");
    // The view takes wanted before held, while Differences takes held first. Both are
    // RecorderProfile, so swapping them would still compile.
    const ProfileView view{
        QStringLiteral("/tmp/a.json"), wanted, held, Differences(held, wanted), {0, 1}, true, {}};
    for (const auto mode :
         {ProfileDifferenceDialog::Mode::Apply, ProfileDifferenceDialog::Mode::Compare}) {
        // Each mode gets a fresh dialog on the same view, so only the mode differs between the two
        // walks.
        ProfileDifferenceDialog dialog(view, mode);
        dialog.show();
        ExpectNoBypass(&dialog, mode == ProfileDifferenceDialog::Mode::Apply ? "apply" : "compare");
    }
}

TEST_F(PseudoTranslated, TheQuestionBoxAnswersAreTranslated) {
    QStringList answers;
    // The timer must be set before ask, which blocks in the message box's own event loop; the
    // lambda runs inside that loop, and its reject lets ask return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test body.
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            answers << button->text();
        box->reject();
    });
    QuestionBoxes questions;
    // The question's own texts are passed in already marked; what is under test is the captions of
    // the buttons.
    questions.ask({QStringLiteral("⟦a⟧"), QStringLiteral("⟦b⟧")});
    // The count also catches a lambda that never reached the buttons: answers would be empty and
    // the loop below would check nothing.
    ASSERT_EQ(answers.size(), 2);
    for (const QString& answer : answers)
        EXPECT_TRUE(WhollyMarked(answer)) << answer.toStdString();
}

}  // namespace
