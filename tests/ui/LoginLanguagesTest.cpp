// The login window at its fixed size, and the first password's dialog, hold their captions
// whole in Chinese and in English, whose texts are longer.
#include "FirstPasswordDialog.h"
#include "InLanguage.h"
#include "LoginFixture.h"
#include "LoginWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Every caption shown lies inside the window and is not cut.
void ExpectWhole(QWidget& window) {
    // With no name given, findChildren walks the whole tree below the window, so labels inside
    // nested panels are measured too.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Nothing counts as visible until the window itself is shown, so callers must show it
        // first. Otherwise the loop would skip each widget and check nothing.
        if (!w->isVisible()) continue;
        const std::string name =
            w->objectName().toStdString() + " \"" +
            (qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
             : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                 : QString())
                .toStdString() +
            "\"";
        // A widget's own position is relative to its direct parent, so mapTo turns its corner into
        // window coordinates before the comparison.
        const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << name << " lies outside";
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapping label can always be squeezed narrower by growing taller, so its height at
            // the present width is what tells whether text is lost.
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name << " cut";
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cut";
            }
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << name << " cut";
        }
    }
}

// Bases are constructed in the order written, so InLanguage comes before LoginFixture.
class LoginLanguages : public ::testing::TestWithParam<Language>,
                       protected InLanguage,
                       protected LoginFixture {
protected:
    LoginLanguages() : InLanguage(GetParam()) {}
};

TEST_P(LoginLanguages, TheLoginWindowHoldsItsCaptionsWhole) {
    ASSERT_TRUE(ok()) << why().toStdString();
    write(QStringLiteral("login.set"), "\"admin\",\"{hash:pw}\"\r\n");
    LoginWindow window(folder.path(), values, messages, remembered, [](QString*) { return true; });
    ASSERT_TRUE(window.start());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectWhole(window);
}

TEST_P(LoginLanguages, TheFirstPasswordDialogHoldsItsCaptionsAndProblemsWhole) {
    ASSERT_TRUE(ok()) << why().toStdString();
    FirstPasswordDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectWhole(dialog);
    // Two different entries make accept() refuse and put up a problem text, which the second pass
    // then measures.
    dialog.txtNewPassword()->setText(QStringLiteral("a"));
    dialog.txtConfirmPassword()->setText(QStringLiteral("b"));
    dialog.accept();
    // Pending layout work must run before sizes are read again, or the old geometry would be
    // measured.
    QApplication::processEvents();
    ExpectWhole(dialog);
}

// The generator's result becomes the test name's suffix, so it has to be unique for each language.
INSTANTIATE_TEST_SUITE_P(Languages, LoginLanguages,
                         ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
