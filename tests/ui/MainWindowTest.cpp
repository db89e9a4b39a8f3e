/*
 * Builds the real main window over a fake serial port, a virtual clock and a temporary program
 * folder, then checks it through the object names of its widgets. The fixture leaves the window
 * built but not started, so tests of the initial look read it as it is, while others call startUp,
 * which takes in the settings files, opens the port and loads the user table. Faults and missing
 * files must therefore be arranged before startUp. Traffic is produced by submitting transactions
 * to the window's engine or by clicking buttons, and its effect is read back from the lamp, the
 * counters and the text boxes.
 */
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "MainWindow.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindowShell : public ::testing::Test {
protected:
    // The body runs after the members are built, so the window already exists when these files are
    // written; their values reach the boxes through startUp.
    MainWindowShell() {
        folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
        // The 21 arrives in txtStationID and the 20 in txtDataLength. They differ from the 2 and
        // 32 the boxes hold at first, so a test can tell that the file was read.
        folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    }

    // A missing widget is recorded as a failure but null is still returned, so a test that goes on
    // to use the pointer should assert on it first. The type defaults to QWidget for checks that
    // need no more.
    template <typename W = QWidget>
    W* find(const char* name) const {
        W* widget = window.findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The order of these members matters: the window takes references to those above it, so it is
    // declared last, built last and destroyed first.
    TempProgramFolder folder;
    VirtualClock clock;
    FakeSerialPort port{clock};
    ProgramValues values;
    RecordingMessages messages;
    // Raised by the callback handed to the window, so a test can tell a table loaded once from one
    // not loaded or loaded twice.
    int userTableLoads = 0;
    MainWindow window{folder.path(), values, port, clock, messages, [this] { ++userTableLoads; }};
};

// startUp is not called here, so the caption, the size and the opening page are those the
// constructor sets.
TEST_F(MainWindowShell, HasItsCaptionSizeAndFourPagesOpeningOnTheRecordPage) {
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("KV5086T智能RS485动态水分记录仪随机软件V14.12.10"));
    EXPECT_EQ(window.size(), QSize(1072, 730));
    QTabWidget* tabs = find<QTabWidget>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("实时数据"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("仪器设置"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("扩展设置"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("记录操作"));
    EXPECT_EQ(tabs->currentIndex(), 3);
}

struct Captioned {
    const char* name;
    const char* caption;
};

// Adding the parameter interface to the plain fixture lets the same window setup serve both the
// single tests and the tables of cases.
class ShellGroups : public MainWindowShell, public ::testing::WithParamInterface<Captioned> {};

TEST_P(ShellGroups, CarryTheirCaptions) {
    QGroupBox* group = find<QGroupBox>(GetParam().name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(Top, ShellGroups,
                         ::testing::Values(Captioned{"Frame10", "MODBUS-RTU设置"},
                                           Captioned{"Frame5", "串口设置"},
                                           Captioned{"Frame6", "运行状态栏"},
                                           Captioned{"Frame1", "命令状态"}));

// The text is compared just for a QLineEdit; for Combo2 and txtState, which are other kinds of
// widget, the empty string is a filler.
struct LabelledBox {
    const char* label;
    const char* caption;
    const char* box;
    const char* text;
};

class ShellBoxes : public MainWindowShell, public ::testing::WithParamInterface<LabelledBox> {};

// Checks the link between label and box in both directions that matter: the buddy, which takes the
// focus for the label's shortcut, and the accessible name, which screen readers speak.
TEST_P(ShellBoxes, AreNamedByTheirLabels) {
    QLabel* label = find<QLabel>(GetParam().label);
    QWidget* box = find(GetParam().box);
    // Both pointers are used below, so a missing widget has to end the test here.
    ASSERT_TRUE(label && box);
    EXPECT_EQ(label->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(label->buddy(), box);
    EXPECT_EQ(box->accessibleName(), QString::fromUtf8(GetParam().caption));
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        EXPECT_EQ(edit->text(), QString::fromUtf8(GetParam().text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Top, ShellBoxes,
    ::testing::Values(LabelledBox{"Label8(0)", "设备地址", "txtStationID", "2"},
                      LabelledBox{"Label8(1)", "起始地址", "txtStartID", "1"},
                      LabelledBox{"Label8(3)", "功能号", "txtFunID", "3"},
                      LabelledBox{"Label8(2)", "数据长度", "txtDataLength", "32"},
                      LabelledBox{"Label5(2)", "波特率", "Combo2", ""},
                      LabelledBox{"Label7(0)", "发送命令", "txtCommand", ""},
                      LabelledBox{"Label7(1)", "响应命令", "txtState", ""}));

TEST_F(MainWindowShell, PortListsOfferTheirEntriesWithNothingChosen) {
    QComboBox* ports = find<QComboBox>("Combo1");
    QComboBox* rates = find<QComboBox>("Combo2");
    ASSERT_TRUE(ports && rates);
    ASSERT_EQ(ports->count(), 25);
    EXPECT_EQ(ports->itemText(0), QStringLiteral("COM1"));
    EXPECT_EQ(ports->itemText(24), QStringLiteral("COM25"));
    // An index of -1 means no entry is chosen; the box then shows its placeholder, COM4, which is
    // a hint and not a selection.
    EXPECT_EQ(ports->currentIndex(), -1);
    EXPECT_EQ(ports->placeholderText(), QStringLiteral("COM4"));
    QStringList rateTexts;
    for (int i = 0; i < rates->count(); ++i)
        rateTexts << rates->itemText(i);
    EXPECT_EQ(rateTexts, (QStringList{"4800", "9600", "14400", "19200", "38400"}));
    // The rate is also stored as item data, so entry 2 can be read as the number 14400 without
    // parsing its text.
    EXPECT_EQ(rates->itemData(2).toInt(), 14400);
    EXPECT_EQ(rates->placeholderText(), QStringLiteral("19200"));
    EXPECT_EQ(find<QPushButton>("cmdOpenComm")->text(), QStringLiteral("打开端口"));
    EXPECT_EQ(find<QPushButton>("cmdCloseComm")->text(), QStringLiteral("关闭端口"));
    EXPECT_EQ(find<QPushButton>("cmdCom")->text(), QStringLiteral("保存"));
}

TEST_F(MainWindowShell, TheLampAtStartSaysWhetherThePortOpened) {
    window.show();
    QWidget* picture = find("Picture2");
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    // childAt gives the frontmost child at that point and passes over hidden ones, so it tells
    // which of the stacked images the user sees.
    EXPECT_EQ(picture->childAt(8, 8), find("imgPortOpen")) << "open, nothing exchanged yet";
    EXPECT_EQ(find<QLabel>("imgPortOpen")->toolTip(), QStringLiteral("数据采集通讯状态指示"));

    // The first exchange takes the lamp over, as every transaction does.
    window.engine().submit([&] {
        window.engine().transact(ReadHoldingRegisters(2, 0, 20),
                                 TransactionSpec::indicator(200, 300));
    });
    EXPECT_EQ(picture->childAt(8, 8), find("imgConnected"));
}

TEST_F(MainWindowShell, TheLampAtStartStaysRedWhenThePortDidNotOpen) {
    window.show();
    // Must come before startUp, which makes the attempt to open the port that this test wants to
    // fail.
    port.setOpenable(false);
    QString why;
    window.startUp(&why);
    EXPECT_EQ(find("Picture2")->childAt(8, 8), find("imgNotConnected"));
}

TEST_F(MainWindowShell, StatusGroupShowsTheImageInFrontAndTheCounters) {
    window.show();
    QWidget* picture = find("Picture2");
    ASSERT_NE(picture, nullptr);
    for (const char* name : {"imgConnected", "ImgYellow", "imgNotConnected"}) {
        EXPECT_EQ(find<QLabel>(name)->toolTip(), QStringLiteral("数据采集通讯状态指示"));
    }
    // The real-time read at station 2 with a silent device: request counted, no reply.
    port.forceOpen();
    window.engine().submit([&] {
        window.engine().transact(ReadHoldingRegisters(2, 0, 20),
                                 TransactionSpec::indicator(200, 300));
    });
    EXPECT_EQ(picture->childAt(8, 8), find("imgConnected"));
    EXPECT_EQ(find<QLabel>("lblCounter")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>("lblRecCount")->text(), QStringLiteral("0"));
    // Station 02, function 03, start register 00 00, count 00 14, which is 20 in hex, then the
    // Modbus CRC with its low byte first. The box puts a blank after each byte.
    EXPECT_EQ(find<QLineEdit>("txtCommand")->text(), QStringLiteral("02 03 00 00 00 14 45 F6 "));

    // Station 2, function 3, two data bytes, value 1: the answer to a read of one register. No CRC
    // bytes follow.
    port.replyWith(QByteArray::fromHex("0203020001"));
    window.engine().submit([&] {
        window.engine().transact(ReadHoldingRegisters(2, 0x79, 1), TransactionSpec::plain(300));
    });
    EXPECT_EQ(picture->childAt(8, 8), find("ImgYellow"));
    // Here the blank stands before each byte, unlike in txtCommand, so the exact strings of the
    // two boxes are not interchangeable.
    EXPECT_EQ(find<QPlainTextEdit>("txtState")->toPlainText(), QStringLiteral(" 02 03 02 00 01"));
    EXPECT_FALSE(find("lblCicle")->isVisible());
}

TEST_F(MainWindowShell, ChangingPagesKeepsWhatTheBoxesHold) {
    window.show();
    auto* station = find<QLineEdit>("txtStationID");
    auto* received = find<QPlainTextEdit>("txtReceive");
    // The box already holds 2 and the typed 7 goes to its end, which gives the 27 expected below.
    QTest::keyClicks(station, QStringLiteral("7"));
    received->setPlainText(QStringLiteral(" 5B 26 12"));
    QTabWidget* tabs = find<QTabWidget>("SSTab1");
    // Visits the four pages and ends on page 3, where the window opened.
    for (int page : {0, 1, 2, 3})
        tabs->setCurrentIndex(page);
    EXPECT_EQ(station->text(), QStringLiteral("27"));
    EXPECT_EQ(received->toPlainText(), QStringLiteral(" 5B 26 12"));
}

TEST_F(MainWindowShell, ClearButtonEmptiesBothRecordBoxes) {
    window.show();
    // Both boxes are filled first; on empty ones the test would pass even if the button did
    // nothing.
    find<QPlainTextEdit>("txtReceive")->setPlainText(QStringLiteral(" 5B 26"));
    find<QPlainTextEdit>("txtHaveDone")->setPlainText(QStringLiteral("2026-12-05 09:30"));
    auto* clear = find<QPushButton>("cmdClearShow");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), QStringLiteral("清空数据区"));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(find<QPlainTextEdit>("txtReceive")->toPlainText().isEmpty());
    EXPECT_TRUE(find<QPlainTextEdit>("txtHaveDone")->toPlainText().isEmpty());
}

TEST_F(MainWindowShell, ExportButtonsStandOnTheRecordPageBeforeTheClearButton) {
    window.show();
    QWidget* recordPage = find("SSTab1(3)");
    auto* text = find<QPushButton>("cmdDoWithData2");
    auto* workbook = find<QPushButton>("cmdDoWithData");
    auto* clear = find<QPushButton>("cmdClearShow");
    ASSERT_TRUE(recordPage && text && workbook && clear);
    EXPECT_TRUE(recordPage->isAncestorOf(text) && recordPage->isAncestorOf(workbook));
    EXPECT_TRUE(text->isVisible() && workbook->isVisible());
    // The buttons may have different parents, so their left edges are brought to the record page's
    // coordinates before they are compared.
    const auto x = [recordPage](QWidget* w) { return w->mapTo(recordPage, QPoint()).x(); };
    EXPECT_LT(x(text), x(workbook));
    EXPECT_LT(x(workbook), x(clear));
}

// Follows the values from the two settings files to the boxes, PointCount and the port, and
// expects a good start to show no message.
TEST_F(MainWindowShell, StartupFillsTheBoxesAndLoadsTheUserTable) {
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    EXPECT_EQ(find<QLineEdit>("txtStationID")->text(), QStringLiteral("21"));
    EXPECT_EQ(find<QLineEdit>("txtDataLength")->text(), QStringLiteral("20"));
    EXPECT_EQ(window.PointCount, 20);
    EXPECT_EQ(userTableLoads, 1);
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), QStringLiteral("COM4"));
    EXPECT_EQ(find<QComboBox>("Combo2")->currentText(), QStringLiteral("19200"));
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(window.portSettings().PortIsOpen());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowShell, StartupStopsAtAMissingSettingsFile) {
    // The fixture has already written the file, so it is removed here, before startUp looks for
    // it.
    QFile::remove(folder.filePath(QStringLiteral("ModSet.set")));
    QString why;
    EXPECT_FALSE(window.startUp(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("ModSet.set"))) << why.toStdString();
    // A failed start must leave nothing half done: the port stays closed and the user table is not
    // loaded.
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(userTableLoads, 0);
}

}  // namespace

namespace {

TEST_F(MainWindowShell, RecordGroupsLieOnTheRecordPageAndTheStorageMonitorOnPage0) {
    QWidget* page0 = find("SSTab1(0)");
    QWidget* page3 = find("SSTab1(3)");
    ASSERT_TRUE(page0 && page3);
    for (const char* name : {"Frame14(1)", "Frame15", "Label2(12)", "PicCounter"}) {
        QWidget* widget = find(name);
        ASSERT_NE(widget, nullptr);
        // isAncestorOf accepts a widget at any depth, so the groups may be nested in other
        // containers as long as they belong to this page.
        EXPECT_TRUE(page3->isAncestorOf(widget)) << name;
    }
    QWidget* frame8 = find("Frame8");
    ASSERT_NE(frame8, nullptr);
    EXPECT_TRUE(page0->isAncestorOf(frame8));
}

// The chart of a download numbers its records as the memory does, which the record text
// cannot: record 2 never came, so the text's pieces count 1, 2, 3.
TEST_F(MainWindowShell, TheRecordChartTakesTheDownloadedRecordsUntilTheBoxIsEdited) {
    // The recorder's 21 agrees with the station address in ModSet.set, and its 4 with the count
    // typed into txtRecord below.
    FakeRecorder recorder{4, 21};
    // Set before the download starts, so the request for record 2 gets no answer and the numbering
    // has a hole to show.
    recorder.fault(2, FakeRecorder::Fault::Silent);
    port.setResponder([&](const QByteArray& frame) { return recorder(frame); });
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    find<QLineEdit>("txtRecord")->setText(QStringLiteral("4"));
    QTest::mouseClick(find<QPushButton>("cmdRedall"), Qt::LeftButton);
    auto* panel = find<RecordChartPanel>("RecordChartPanel");
    ASSERT_NE(panel, nullptr);
    // Clicks the chart button on each call, so the series read afterwards reflects what the chart
    // takes at that moment; this lets the same helper serve before and after the edit.
    const auto numbers = [&] {
        QTest::mouseClick(panel->cmdRecordChart(), Qt::LeftButton);
        std::vector<int> shown;
        for (const ChartRecord& record : panel->chartWindow()->series().records)
            shown.push_back(record.number);
        return shown;
    };
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4}));
    // Index 1 holds record 3, and the gap is marked there because record 2 is missing just before
    // it.
    EXPECT_TRUE(panel->chartWindow()->series().records[1].gapBefore);
    // A blank typed at the end: the text is the user's now, and counts its pieces.
    auto* box = find<QPlainTextEdit>("txtReceive");
    // The added blank changes no data, yet it makes the text differ from the download. The chart
    // then falls back to the text, whose three pieces are numbered 1, 2, 3 without a hole.
    box->setPlainText(box->toPlainText() + QLatin1Char(' '));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    // The chart is a window of its own, so it is closed before the fixture is taken down.
    panel->chartWindow()->close();
}

}  // namespace
