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

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// The main window on a fake port whose device answers every read of station 21.
class TrafficMonitor : public ::testing::Test, protected MainWindowOnAFakePort {
protected:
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
    monitor->flush();
    const QStringList lines = monitor->list()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("发送 15 03 00 00 00 01")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("接收  应答正确： 15 03 02")));
    EXPECT_TRUE(inMonitor<QLabel>("lblTrafficCounts")
                    ->text()
                    .startsWith(QStringLiteral("请求 2　正确应答 2")));
}

TEST_F(TrafficMonitor, PausesAndClears) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdMonitor")), Qt::LeftButton);
    auto* pause = inMonitor<QPushButton>("cmdTrafficPause");
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(pause->text(), QStringLiteral("继续"));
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
    EXPECT_TRUE(inMonitor<QLabel>("lblTrafficCounts")->text().startsWith(QStringLiteral("请求 0")));
}

}  // namespace
