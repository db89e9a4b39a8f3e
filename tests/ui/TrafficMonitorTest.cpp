/*
 * Tests the traffic monitor in three ways: opened from the main window, through the placement
 * function FrameBeside, and standing alone on a log filled beforehand. In the first, a request
 * goes through the main window's engine to a fake port, and the resulting lines and counts are
 * read back from the monitor after flush(). The monitor has to be opened with the cmdMonitor
 * button before a test looks up its controls. The placement cases are plain arithmetic on
 * rectangles, while the last test measures real windows on the primary screen.
 */
#include "FakeSerialPort.h"
#include "Frames.h"
#include "MainWindow.h"
#include "MainWindowOnAFakePort.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TrafficMonitorWindow.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The counts as they read: without the joiners that keep each count on one line.
QString Counts(const QLabel* label) {
    // U+2060, the word joiner, is dropped and U+00A0, the no-break space, becomes an ordinary one,
    // so expected texts can be typed with plain blanks. The wide space between two counts is kept
    // and has to be typed as it is.
    return QString(label->text()).remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
}

/// The main window on a fake port whose device answers every read of station 21.
class TrafficMonitor : public ::testing::Test, protected MainWindowOnAFakePort {
protected:
    // A failed start-up is a fatal failure here, and GoogleTest then skips the test body.
    void SetUp() override {
        QString why;
        ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
        // 15 03 02 00 2A: station 21, one register holding 42
        port.replyWith(WithCrc(QByteArray::fromHex("150302002A")));
        window.show();
    }

    void read() {
        // 15 03 00 00 00 01: station 21, read register 0
        window.engine().transact(ReadHoldingRegisters(21, 0, 1),
                                 TransactionSpec::indicator(200, 300));
    }

    // Finds a control below the monitor by object name and type, giving null when none matches.
    // The monitor has to exist already, so tests click cmdMonitor first.
    template <typename W = QWidget>
    W* inMonitor(const char* name) const {
        return window.trafficWindow()->findChild<W*>(QString::fromLatin1(name));
    }
};

TEST_F(TrafficMonitor, OpensBesideTheWindowNotModalAndListsEveryFrame) {
    read();  // before the window opens: it is listed when the window comes up
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdMonitor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("通讯监视"));
    QTest::mouseClick(button, Qt::LeftButton);
    TrafficMonitorWindow* monitor = window.trafficWindow();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("通讯监视"));
    read();
    // Flushed before the list is read, so that the second exchange is in the text. Two exchanges
    // of a request and a reply make four lines: 0 and 1 from before the window opened, 2 and 3
    // from after.
    monitor->flush();
    const QStringList lines = monitor->list()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("发送 15 03 00 00 00 01")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("接收  应答正确： 15 03 02")));
    EXPECT_TRUE(Counts(inMonitor<QLabel>("lblTrafficCounts"))
                    .startsWith(QStringLiteral("请求 2　正确应答 2")));
}

TEST_F(TrafficMonitor, PausesAndClears) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdMonitor")), Qt::LeftButton);
    auto* pause = inMonitor<QPushButton>("cmdTrafficPause");
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(pause->text(), QStringLiteral("继续"));
    // This exchange happens while paused and must leave the list empty; the one after the second
    // click on the button must be listed.
    read();
    window.trafficWindow()->flush();
    EXPECT_TRUE(window.trafficWindow()->list()->toPlainText().isEmpty());
    QTest::mouseClick(pause, Qt::LeftButton);
    read();
    window.trafficWindow()->flush();
    EXPECT_FALSE(window.trafficWindow()->list()->toPlainText().isEmpty());
    QTest::mouseClick(inMonitor<QPushButton>("cmdTrafficClear"), Qt::LeftButton);
    window.trafficWindow()->flush();
    EXPECT_TRUE(window.trafficWindow()->list()->toPlainText().isEmpty());
    EXPECT_TRUE(Counts(inMonitor<QLabel>("lblTrafficCounts")).startsWith(QStringLiteral("请求 0")));
}

// The main window's rectangle and the frame size wanted beside it, with the rectangle expected
// back, which is smaller than the frame when the screen cannot hold it.
struct BesideCase {
    const char* what;
    QSize frame;
    QRect main;
    QRect placed;
};

class Beside : public ::testing::TestWithParam<BesideCase> {};

// On a screen of 1280 x 1000 whose top 24 rows are a panel.
TEST_P(Beside, PutsTheFrameRightOfTheMainWindowAndAlwaysOnTheScreen) {
    // QRect takes a corner and a size, so the room runs from 0 to 1280 across and from 24 to 1024
    // down.
    const QRect room(0, 24, 1280, 1000);
    EXPECT_EQ(FrameBeside(GetParam().frame, GetParam().main, room), GetParam().placed);
}

// The expected gap is 8 pixels: 10 + 600 + 8 = 618. Without room on the right the frame is pushed
// back to the edge, 1280 - 660 = 620, and over the main window. One that would reach too low is
// raised, 1024 - 600 = 424. One larger than the room is cut to the room's size and put at its
// corner.
INSTANTIATE_TEST_SUITE_P(
    Screens, Beside,
    ::testing::Values(
        BesideCase{"room_on_the_right", {400, 300}, {10, 50, 600, 500}, {618, 50, 400, 300}},
        BesideCase{"no_room_on_the_right", {660, 500}, {300, 50, 800, 600}, {620, 50, 660, 500}},
        BesideCase{"lower_than_the_screen", {400, 600}, {0, 900, 300, 100}, {308, 424, 400, 600}},
        BesideCase{"larger_than_the_screen", {1500, 1200}, {0, 24, 300, 100}, {0, 24, 1280, 1000}}),
    [](const auto& info) { return std::string(info.param.what); });

// A log that filled before anyone looked: the window opens on its newest lines, inside the
// screen, however far to the right the main window stands.
TEST(TrafficMonitorOnALongLog, OpensOnTheNewestLinesAndInsideTheScreen) {
    TrafficLog log;
    // 15 03 00 00 00 01: station 21, read register 0; 15 03 02 00 2A: its reply, 42
    const QByteArray request = WithCrc(QByteArray::fromHex("150300000001"));
    const QByteArray reply = WithCrc(QByteArray::fromHex("150302002A"));
    const CheckedReply checked = CheckReply(request, reply);
    // Steps by two because a pass adds two lines, the request and its reply.
    for (int i = 0; i < TrafficLog::kMaxLines; i += 2) {
        log.sent(request);
        log.taken(request, reply, checked, FrameCheck::Crc);
    }
    ASSERT_EQ(log.lines().size(), size_t(TrafficLog::kMaxLines));

    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.resize(room.width() / 2, room.height() / 2);
    // Leaves about 20 pixels to the right of the main window, too few for the monitor, so it has
    // to be moved back to fit.
    main.move(room.right() - main.width() - 20, room.top() + room.height() / 4);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    RecordingMessages messages;
    TrafficMonitorWindow monitor(log, messages);
    monitor.showBeside(&main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    QScrollBar* vertical = monitor.list()->verticalScrollBar();
    // Shows that the list really scrolls; with a maximum of 0 the next check would hold for a list
    // that had not moved.
    EXPECT_GT(vertical->maximum(), 0);
    EXPECT_EQ(vertical->value(), vertical->maximum()) << "the newest line is in sight";

    EXPECT_TRUE(room.contains(monitor.frameGeometry()))
        << monitor.frameGeometry().x() << "," << monitor.frameGeometry().width() << " in "
        << room.width();
    for (const char* name : {"cmdTrafficSave", "cmdTrafficClear", "cmdTrafficPause"}) {
        auto* button = monitor.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // A button's own position is relative to its parent, so it is mapped to screen coordinates
        // before it is compared with the room.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(room.contains(onScreen)) << name;
    }
    const QRect bar(vertical->mapToGlobal(QPoint(0, 0)), vertical->size());
    EXPECT_TRUE(vertical->isVisible() && room.contains(bar));

    // Closed and opened again after more traffic, it still shows the newest.
    monitor.close();
    for (int i = 0; i < 100; ++i)
        log.sent(request);
    monitor.showBeside(&main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    // The scroll bar found before the close is used again, so closing must hide the window without
    // destroying its widgets.
    EXPECT_EQ(vertical->value(), vertical->maximum());
}

}  // namespace
