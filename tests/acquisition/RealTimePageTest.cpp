/*
 * Builds the real-time page on a fake port and virtual clock, then checks its widgets, their
 * layout and how data reaches them. Widgets are found by object name, so those names are part of
 * what is tested. Data arrives in two ways: a button click goes through the polling controller and
 * the port to the value boxes, and a read published on the hub goes to the boxes, the history and
 * the chart. The layout tests show the page and wait for it to be exposed before they measure,
 * since geometry is not settled earlier.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "LiveReads.h"
#include "LiveValuesHub.h"
#include "PollingController.h"
#include "PollingGroup.h"
#include "RealTimePage.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "TransactionEngine.h"
#include "TrendWindow.h"
#include "ValueGroup.h"
#include "VirtualClock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Page : public ::testing::Test, public EngineOnAFakePort {
protected:
    RecordingMessages messages;
    RequestBoxes requestBoxes;
    LiveValuesHub hub;
    // Declared last because it is built from the members above and the engine of the base class,
    // and so is destroyed before them.
    RealTimePage page{engine, status, hub, &requestBoxes, messages, [] { return true; }, clock};

    // findChild searches the whole widget tree and gives null when no child has both this name and
    // this type, so callers assert the result before using it.
    template <typename W>
    W* child(const char* name) const {
        return page.findChild<W*>(QString::fromLatin1(name));
    }
};

struct Control {
    const char* name;
    const char* text;  // caption, title or default
};

TEST_F(Page, HoldsItsControlsWithCaptionsAndDefaults) {
    const Control groups[] = {{"Frame2(5)", "温度组1"}, {"Frame11", "单次采集"}};
    for (const Control& group : groups) {
        auto* box = child<QGroupBox>(group.name);
        ASSERT_NE(box, nullptr) << group.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(group.text));
    }
    const Control buttons[] = {{"comDoOnce", "单次"},
                               {"cmdOneM", "循环"},
                               {"cmdStopOnce", "停止"},
                               {"cmdLoop", "多设备循检"}};
    for (const Control& button : buttons) {
        auto* widget = child<QPushButton>(button.name);
        ASSERT_NE(widget, nullptr) << button.name;
        EXPECT_EQ(widget->text(), QString::fromUtf8(button.text));
        // The buttons are usable from the start, although this test never opens the port.
        EXPECT_TRUE(widget->isEnabled());
    }
    struct Captioned {
        QString label;
        QString caption;
        QString box;
        QString text;
    };
    std::vector<Captioned> rows = {{"Label8(4)", "定时(ms)", "txtTimerSet(0)", "1000"},
                                   {"Label8(6)", "超始设备地址", "txtStrarid", "1"},
                                   {"Label8(7)", "终止设备地址", "txtEndId", "4"}};
    // Object names count from 0 and captions from 1: lblValue(0) reads 1# and lblValue(19) reads
    // 20#.
    for (int k = 0; k < 20; ++k) {
        rows.push_back({QStringLiteral("lblValue(%1)").arg(k), QStringLiteral("%1#").arg(k + 1),
                        QStringLiteral("txtValue1(%1)").arg(k), "0"});
    }
    for (const Captioned& row : rows) {
        auto* label = page.findChild<QLabel*>(row.label);
        auto* box = page.findChild<QLineEdit*>(row.box);
        ASSERT_NE(label, nullptr) << row.label.toStdString();
        ASSERT_NE(box, nullptr) << row.box.toStdString();
        EXPECT_EQ(label->text(), row.caption) << row.label.toStdString();
        EXPECT_EQ(box->text(), row.text) << row.box.toStdString();
        // The buddy link and the accessible name tie each box to its caption for keyboard and
        // screen reader users; the visible text alone would not show a broken link.
        EXPECT_EQ(label->buddy(), box) << row.label.toStdString();
        EXPECT_EQ(box->accessibleName(), row.caption) << row.box.toStdString();
    }
    auto* notice = child<QLabel>("Label3");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("特别注意：记录仪默认设备地址为21"));
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(notice->font().bold());
    // Compared with the page's font rather than a fixed size, which would depend on the platform.
    EXPECT_GT(notice->font().pointSizeF(), page.font().pointSizeF());
}

// Points run down the columns: point index 7 is the third box of the second column, below index 6,
// and index 5 starts that column level with index 0. Geometry is relative to the parent widget, so
// these comparisons hold only while labels and boxes share one parent.
TEST_F(Page, ValueBoxesStandInFourColumnsOfFive) {
    page.resize(900, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ValueGroup* values = page.Frame2();
    for (int k = 0; k < 20; ++k) {
        const QRect label = values->lblValue(k)->geometry();
        const QRect box = values->txtValue1(k)->geometry();
        EXPECT_LT(label.right(), box.left()) << "label before its box, point " << k + 1;
        EXPECT_EQ(label.center().y(), box.center().y()) << k + 1;
        if (k % 5 != 0) {
            // Down the column: point k + 1 below point k.
            EXPECT_GT(box.top(), values->txtValue1(k - 1)->geometry().bottom()) << k + 1;
            EXPECT_EQ(box.left(), values->txtValue1(k - 1)->geometry().left()) << k + 1;
        } else if (k > 0) {
            // A new column to the right, starting at the top again.
            EXPECT_GT(label.left(), values->txtValue1(k - 1)->geometry().right()) << k + 1;
            EXPECT_EQ(box.top(), values->txtValue1(0)->geometry().top()) << k + 1;
        }
    }
}

TEST_F(Page, StorageMonitorGoesUnderThePollingGroup) {
    auto* frame8 = new QGroupBox(QStringLiteral("存储状态监测"));
    page.addStorageMonitor(frame8);
    page.resize(900, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.isAncestorOf(frame8));
    EXPECT_TRUE(frame8->isVisible());
    // QRect's bottom is top + height - 1, so a group that starts directly below the other one
    // still passes. Both groups need the same parent for this comparison.
    EXPECT_GE(frame8->geometry().top(), page.Frame11()->geometry().bottom());
}

TEST_F(Page, SingleClickFillsTheValueBoxesInBlack) {
    port.forceOpen();
    // 02 03 28, then 20 registers: 0xFFFF, 0x9C41 (40001), 0x0101, then 3 to 19, and the CRC
    QByteArray reply = QByteArray::fromHex("020328FFFF9C410101");
    // Registers 3 to 19 carry their own index, high byte first, so register 19 shows 00.19.
    // Together with the first three they fill the 40 bytes announced by 0x28.
    for (int k = 3; k < 20; ++k)
        reply.append(char(0)).append(char(k));
    port.replyWith(WithCrc(reply));
    requestBoxes.txtDataLength()->setText(QStringLiteral("5"));
    ValueGroup* values = page.Frame2();
    // Turns one box grey beforehand, so that finding it black later proves that showing a value
    // sets the colour.
    QPalette grey = values->txtValue1(3)->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    values->txtValue1(3)->setPalette(grey);

    QTest::mouseClick(page.Frame11()->comDoOnce(), Qt::LeftButton);

    EXPECT_EQ(requestBoxes.txtDataLength()->text(), QStringLiteral("20"));
    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{QByteArray::fromHex("02030000001445F6")}));
    // 0xFFFF is shown as zero rather than as the -1 hundredths a signed reading would give.
    EXPECT_EQ(values->txtValue1(0)->text(), QStringLiteral("00.00"));
    // Registers are signed 16-bit hundredths: 40001 - 65536 = -25535, shown as -255.35. The next
    // one, 0x0101, is 257 and shows 02.57.
    EXPECT_EQ(values->txtValue1(1)->text(), QStringLiteral("-255.35"));
    EXPECT_EQ(values->txtValue1(2)->text(), QStringLiteral("02.57"));
    EXPECT_EQ(values->txtValue1(19)->text(), QStringLiteral("00.19"));
    EXPECT_EQ(values->txtValue1(3)->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(status.command(), QStringLiteral("02 03 00 00 00 14 45 F6 "));
}

// Whoever publishes on the hub, the boxes show the read and the chart draws its numbers: the
// history is filled from the hundredths and the time the read carries, not from box texts.
TEST_F(Page, AReadOnTheHubReachesTheBoxesTheHistoryAndTheOpenChart) {
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    TrendWindow* trend = page.trendWindow();
    ASSERT_NE(trend, nullptr);
    // The odd 250 ms would expose a time cut to whole seconds on its way into the history.
    const qint64 taken = 1'800'000'000'250;
    // Point 1 is left out on purpose. 123456 does not fit in a 16-bit register, so the hub must
    // carry the hundredths at full width.
    hub.publish(LiveRead(taken, 21, 3, {{0, -25535}, {2, 123456}}));

    ValueGroup* values = page.Frame2();
    EXPECT_EQ(values->txtValue1(0)->text(), QStringLiteral("-255.35"));
    EXPECT_EQ(values->txtValue1(1)->text(), QStringLiteral("0"));  // did not come: kept
    EXPECT_EQ(values->txtValue1(2)->text(), QStringLiteral("1234.56"));
    const TrendHistory& history = trend->history();
    ASSERT_EQ(history.size(), 1);
    // Compares addresses: the chart draws from the page's own history object, not from a copy.
    EXPECT_EQ(&history, &page.trendHistory());
    EXPECT_EQ(history.at(0).msecs, taken);
    EXPECT_EQ(history.at(0).station, 21);
    EXPECT_EQ(history.at(0).hundredths[0], -25535);
    // A point that did not come is recorded as absent, which keeps it apart from a real zero.
    EXPECT_FALSE(history.at(0).has(1));
    EXPECT_EQ(history.at(0).hundredths[2], 123456);
    EXPECT_FALSE(history.at(0).has(3));
    EXPECT_EQ(trend->station(), 21);
    trend->close();
}

TEST_F(Page, ButtonsDriveTheModes) {
    port.forceOpen();
    page.Frame11()->txtTimerSet()->setText(QStringLiteral("700"));
    QTest::mouseClick(page.Frame11()->cmdOneM(), Qt::LeftButton);
    QTest::mouseClick(page.Frame11()->cmdLoop(), Qt::LeftButton);
    // The interval is taken from the box at the click. The clock does not advance here, so the
    // timers are active but have not ticked.
    EXPECT_EQ(page.polling().Timer2().intervalMs(), 700);
    EXPECT_TRUE(page.polling().Timer2().isActive());
    EXPECT_TRUE(page.polling().Timer5().isActive());
    QTest::mouseClick(page.Frame11()->cmdStopOnce(), Qt::LeftButton);
    EXPECT_FALSE(page.polling().Timer2().isActive());
    EXPECT_FALSE(page.polling().Timer5().isActive());

    // 300 is beyond the one-byte address range, so the start is refused and Timer5 stays stopped.
    // The single message also shows that the earlier clicks raised none.
    page.Frame11()->txtEndId()->setText(QStringLiteral("300"));
    QTest::mouseClick(page.Frame11()->cmdLoop(), Qt::LeftButton);
    EXPECT_FALSE(page.polling().Timer5().isActive());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("终止设备地址")));
}

}  // namespace
