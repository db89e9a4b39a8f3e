/*
 * Checks the pages at tab index 1 and 2 of the main window while it runs on a fake serial port.
 * The layout test shows a page, fills its progress labels with their longest texts, lets the
 * layout settle, and puts each visible child widget through a geometry check that answers with a
 * reason or an empty string. The second test clicks a group write button with an Escape key press
 * already waiting on the clock, then counts the frames that reached the port.
 */
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "MainWindow.h"
#include "MainWindowOnAFakePort.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "VirtualClock.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Why a visible control does not show whole on its page, or empty.
std::string Clipped(QWidget* page, QWidget* widget) {
    // A widget's own position is relative to its direct parent, so a control nested in a group has
    // to be mapped to the page before the rectangles can be compared.
    const QRect onPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
    const std::string name = widget->objectName().toStdString();
    if (!page->rect().contains(onPage)) return name + " lies outside the page";
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap()) {
            // A wrapped caption takes more lines as it gets narrower, so the measure is the height
            // it needs at its present width; the width test below is for captions on one line.
            if (label->height() < label->heightForWidth(label->width()))
                return name + " is cut off";
        } else if (label->width() < label->sizeHint().width()) {
            return name + " is narrower than its caption";
        }
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (button->width() < button->sizeHint().width())
            return name + " is narrower than its caption";
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->width() < group->minimumSizeHint().width() ||
            group->height() < group->minimumSizeHint().height()) {
            return name + " is squeezed below its smallest size";
        }
    }
    return {};
}

class SettingsLayout : public ::testing::TestWithParam<int>, protected MainWindowOnAFakePort {};

TEST_P(SettingsLayout, PageFitsTheWindowWithEveryCaptionWhole) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(GetParam());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(1072, 730));
    QWidget* page = tabs->currentWidget();
    // The longest line a group write leaves under its group.
    for (QLabel* progress : page->findChildren<QLabel*>()) {
        if (!progress->objectName().startsWith(QStringLiteral("lblGroupWrite"))) continue;
        progress->setText(
            QStringLiteral("已停止：已写入第 1 至 19 行，第 20 行未发送。"
                           "第 3、5、7、9 行没有得到设备的确认。"));
        progress->show();
    }
    // And the line beside Frame13's note, which says when Esc cancelled its update.
    if (auto* note = page->findChild<QLabel*>(QStringLiteral("lblDevicesUpdate"))) {
        note->setText(QStringLiteral("已取消“更新到设备”。"));
        note->show();
    }
    // New texts and shown labels only request a new layout; without this pass the sizes below
    // would be the ones from before the change.
    QCoreApplication::processEvents();
    EXPECT_GE(page->height(), page->minimumSizeHint().height())
        << "page " << page->height() << " < " << page->minimumSizeHint().height();
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
    EXPECT_TRUE(page->findChildren<QAbstractScrollArea*>().isEmpty()) << "no scroll bars";
    int checked = 0;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // Asks about visibility relative to the page, so a control hidden on purpose is not
        // measured.
        if (!widget->isVisibleTo(page)) continue;
        ++checked;
        const std::string why = Clipped(page, widget);
        EXPECT_TRUE(why.empty()) << why;
    }
    // Keeps the test from passing because the loop found few or no widgets to check.
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Pages, SettingsLayout, ::testing::Values(1, 2));

// GoogleTest does not let TEST_F and TEST_P share one suite, so the plain test needs a class of
// its own; GetParam() must not be called in it.
class SettingsInTheWindow : public SettingsLayout {};

TEST_F(SettingsInTheWindow, EscOnEitherPageStopsTheGroupWriteUnderWay) {
    FakeRecorder recorder{port};
    port.forceOpen();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int page : {1, 2}) {
        port.clearLog();
        tabs->setCurrentIndex(page);
        // Has to be queued before the click: the frames are counted as soon as mouseClick returns,
        // so a key press sent after it would come too late to stop the write.
        clock.after(1000, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
        const QString button =
            page == 1 ? QStringLiteral("cmdSetAll(4)") : QStringLiteral("cmdSetAll(0)");
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        EXPECT_EQ(port.sent().size(), 2u) << "page " << page;
    }
}

}  // namespace
