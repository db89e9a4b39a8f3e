// The window at its own size shows every page whole, in Chinese and in English, whose texts
// are longer: each visible control lies inside its page, no caption is cut, and no two
// controls overlap.
#include "InLanguage.h"
#include "MainWindowOnAFakePort.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The language is in place before the window is built, as the program has it.
class MainWindowGeometry : public ::testing::TestWithParam<Language>,
                           protected InLanguage,
                           protected MainWindowOnAFakePort {
protected:
    // Bases are constructed in the order the class lists them, so InLanguage must stay ahead of
    // MainWindowOnAFakePort; swapped, the window would take its texts and sizes before the
    // parameter's language is set.
    MainWindowGeometry() : InLanguage(GetParam()) {
        // Children of a hidden window report isVisible() as false, so without this call Controls
        // would return empty lists and the loops over them would check nothing.
        window.show();
        tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    }

    // The controls a user reads or clicks: named, shown, not the progress panel's.
    static QList<QWidget*> Controls(QWidget* root) {
        // findChildren goes down through all levels, so a group and the controls inside it end up
        // in the same flat list.
        QList<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            // Widgets on a page that is not current count as not visible too, so a caller must
            // select the page before asking for its controls.
            if (!w->isVisible() || w->objectName().isEmpty()) continue;
            if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QGroupBox*>(w)) {
                out << w;
            }
        }
        return out;
    }

    QTabWidget* tabs = nullptr;
};

// Turns to one page after another and measures its controls in that page's own coordinates. EXPECT
// is used inside the loop so that one run reports every misplaced control instead of stopping at
// the first.
TEST_P(MainWindowGeometry, EveryPageShowsAllItsControlsWholeAndApart) {
    ASSERT_TRUE(ok()) << why().toStdString();
    ASSERT_NE(tabs, nullptr);
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Lets the pending layout and resize events of the newly chosen page run; geometry read
        // before that could be out of date.
        QApplication::processEvents();
        QWidget* root = tabs->widget(page);
        // Content in a scroll area may be larger than the part on screen, so lying inside the page
        // would no longer prove that a control is seen whole.
        EXPECT_TRUE(root->findChildren<QScrollArea*>().isEmpty()) << "page " << page;
        const QRect pageRect = root->rect();
        const QList<QWidget*> controls = Controls(root);
        for (QWidget* w : controls) {
            const QString name = w->objectName();
            // A control's own position is relative to its parent, which may be a group, so the
            // corner is translated to the page before the two rectangles are compared.
            const QRect inPage(w->mapTo(root, QPoint(0, 0)), w->size());
            EXPECT_TRUE(pageRect.contains(inPage))
                << name.toStdString() << " on page " << page << " lies outside it";
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << name.toStdString() << ": caption cut";
            }
            // A wrapping label may be narrower than its text, so the measure is the height its
            // lines need at the width it was given.
            if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << name.toStdString() << ": caption cut";
            }
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                // The text width leaves out the button's frame, hence the strict comparison: a
                // caption 60 pixels wide needs a button of at least 61.
                const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
                EXPECT_GT(button->width(), textWidth) << name.toStdString() << ": caption cut";
            }
            if (auto* group = qobject_cast<QGroupBox*>(w)) {
                const int titleWidth = group->fontMetrics().horizontalAdvance(group->title());
                EXPECT_GT(group->width(), titleWidth) << name.toStdString() << ": title cut";
            }
        }
        // Siblings never overlap; a group and what it holds are not siblings. A box that sits
        // in the gap of its caption lies over that caption on purpose.
        const auto inCaptionGap = [](const QWidget* a, const QWidget* b) {
            // The list names each pair in one order, while the loops below may meet the two
            // widgets in either, so both orders are tried.
            static const QList<QPair<QString, QString>> gaps{
                {QStringLiteral("Label2(13)"), QStringLiteral("txtCurrentBuad")},
                {QStringLiteral("Label2(9)"), QStringLiteral("txtRecCount")}};
            for (const auto& [label, box] : gaps) {
                if ((a->objectName() == label && b->objectName() == box) ||
                    (b->objectName() == label && a->objectName() == box)) {
                    return true;
                }
            }
            return false;
        };
        // Starting j at i + 1 takes each pair once and no control with itself: three controls give
        // (0,1), (0,2) and (1,2).
        for (int i = 0; i < controls.size(); ++i) {
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                // geometry() is relative to the parent, so rectangles of widgets with different
                // parents cannot be compared directly.
                if (a->parentWidget() != b->parentWidget() || inCaptionGap(a, b)) continue;
                // Touching edges pass: a control at x 0 and 10 wide covers pixels 0 to 9, so a
                // neighbour starting at 10 shares none with it.
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " overlaps "
                    << b->objectName().toStdString() << " on page " << page;
            }
        }
    }
}

// Two steps prove the whole: the group lies in the window and its controls lie in the group, so
// the controls lie in the window as well.
TEST_P(MainWindowGeometry, TheFixedGroupsStayInsideTheWindow) {
    ASSERT_TRUE(ok()) << why().toStdString();
    for (const char* name : {"Frame10", "Frame5", "Frame6", "Frame1"}) {
        auto* group = window.findChild<QGroupBox*>(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr) << name;
        const QRect inWindow(group->mapTo(&window, QPoint(0, 0)), group->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << name;
        for (QWidget* w : Controls(group)) {
            const QRect r(w->mapTo(group, QPoint(0, 0)), w->size());
            EXPECT_TRUE(group->rect().contains(r)) << w->objectName().toStdString();
        }
    }
}

// The language choice stands beside the tabs, clear of them, inside the window.
TEST_P(MainWindowGeometry, TheLanguageChoiceStandsBesideTheTabs) {
    ASSERT_TRUE(ok()) << why().toStdString();
    auto* choice = window.findChild<QWidget*>(QStringLiteral("FrameLanguage"));
    ASSERT_NE(choice, nullptr);
    QApplication::processEvents();
    const QRect inWindow(choice->mapTo(&window, QPoint(0, 0)), choice->size());
    EXPECT_TRUE(window.rect().contains(inWindow));
    // The comparison is with the tab bar and not the whole tab widget, so the choice may share the
    // bar's strip as long as it keeps off the tabs. Both rectangles are in window coordinates.
    const QTabBar* bar = tabs->tabBar();
    const QRect barInWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    EXPECT_FALSE(barInWindow.intersects(inWindow));
    for (QWidget* w : Controls(choice)) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << "caption cut";
        }
    }
}

// The last argument turns the parameter into the end of the test's name, so LanguageName must give
// a different, identifier-like text for each language.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowGeometry,
                         ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace

namespace {

// Inherits the fixture and its language parameter, but not the tests written for
// MainWindowGeometry, which is why it has an instantiation of its own below.
class TopRow : public MainWindowGeometry {
protected:
    // Gives a widget's top left corner in window coordinates. A missing widget is recorded as a
    // failure and yields (0, 0), so the caller can go on without a null pointer.
    QPoint at(const char* name) const {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->mapTo(&window, QPoint(0, 0)) : QPoint();
    }
    // Returns null for a missing label without recording a failure; the caller has to assert on
    // it.
    QLabel* label(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name));
    }
};

TEST_P(TopRow, TheReasonAPortDidNotOpenMovesNothing) {
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    // The port is closed before measuring, so the later click on cmdOpenComm is a new attempt to
    // open it and both measurements belong to a closed port.
    window.findChild<QPushButton*>(QStringLiteral("cmdCloseComm"))->click();
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    const QPoint once = at("comDoOnce");
    const QPoint open = at("cmdOpenComm");
    const int rowHeight = window.findChild<QWidget*>(QStringLiteral("Frame5"))->height();

    port.setOpenable(false, PortProblem::Kind::NoPermission);
    window.findChild<QPushButton*>(QStringLiteral("cmdOpenComm"))->click();
    QApplication::processEvents();

    QLabel* problem = label("lblPortProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_FALSE(problem->text().isEmpty());
    EXPECT_EQ(at("comDoOnce"), once) << "a click aimed at 单次 must still land on it";
    EXPECT_EQ(at("cmdOpenComm"), open);
    // An unchanged height rules out that the message made room for itself by stretching the group.
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Frame5"))->height(), rowHeight);
}

TEST_P(TopRow, ALongDeviceIsElidedInTheMiddleWithTheWholePathInItsTip) {
    const QString device =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    folder.write(QStringLiteral("ports.set"), QStringLiteral("4,\"%1\"\r\n").arg(device).toUtf8());
    port.setDevice(4, device);
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    QApplication::processEvents();

    QLabel* shown = label("lblPortDevice");
    ASSERT_NE(shown, nullptr);
    // U+2026 is the single ellipsis character, which shows that the path was shortened.
    EXPECT_TRUE(shown->text().contains(QChar(0x2026))) << shown->text().toStdString();
    // "COM4 → <device>（已打开）" as the language has it.
    const QString line = QCoreApplication::translate("PortPanel", "COM%1 → %2（%3）");
    // Cuts the translated pattern after %2 and fills what is left: from "（%3）" arg() makes
    // "（已打开）", since it replaces the lowest marker remaining.
    const QString tail = line.mid(line.indexOf(QStringLiteral("%2")) + 2)
                             .arg(QCoreApplication::translate("PortPanel", "已打开"));
    // Ending in port0 and then the state proves the cut was made before the end of the path, the
    // part that tells ports apart.
    EXPECT_TRUE(shown->text().endsWith(QStringLiteral("port0") + tail))
        << shown->text().toStdString();
    EXPECT_TRUE(shown->toolTip().contains(device));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
}

INSTANTIATE_TEST_SUITE_P(Languages, TopRow, ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
