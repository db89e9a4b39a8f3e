/*
 * Drives the record controls as a user does, by clicking buttons on a shown page, against a
 * simulated recorder and a virtual clock. A click runs its whole command before it returns, so
 * anything to be seen or done halfway is scheduled with clock.at() before the click and runs
 * inside a wait. What the command leaves is then read from the widgets, from the kept records and
 * from the frames the port sent. Reads wait 300 ms a record unless the engine is told to end on a
 * whole reply.
 */
#include "CounterGroup.h"
#include "DownloadGroup.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "MonitorGroup.h"
#include "NoticeBoxes.h"
#include "PicCounter.h"
#include "RecordCommands.h"
#include "RecordFakes.h"
#include "RecordPage.h"
#include "RecordTextSource.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Joins the page, the commands and a recorder holding 40 records. The members are built in the
// order they are declared, and commands takes the boxes, the messages and the page in its
// constructor, so it has to stay below them.
class Panel : public ::testing::Test, public EngineOnAFakePort {
protected:
    RecordingMessages messages;
    RequestBoxes requestBoxes;
    RecordPage page;
    RecordCommands commands{engine, status, &requestBoxes, messages, &page};
    FakeRecorder recorder{40};

    void SetUp() override {
        port.forceOpen();
        // The responder calls the fixture's own recorder, so the requests a test causes can be
        // counted afterwards in recorder.asked.
        port.setResponder([this](const QByteArray& frame) { return recorder(frame); });
        page.resize(1000, 600);
        commands.Frame8()->setParent(&page);  // page 0 places it in the window
        page.show();
    }

    // Finds a widget by its object name and type, and gives null when there is none, so a new
    // lookup by name needs a null check if the widget may be missing.
    template <typename W>
    W* child(const char* name) const {
        return page.findChild<W*>(QString::fromLatin1(name));
    }
    void click(const char* name) {
        QPushButton* button = child<QPushButton>(name);
        // On a missing button this leaves the helper alone; the calling test goes on and fails at
        // its later checks too.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// One expected widget: its object name, its text in UTF-8 and whether it shows. The same struct
// serves group titles, button captions, box contents and labels.
struct Control {
    const char* name;
    const char* text;
    bool visible;
};

TEST_F(Panel, HoldsItsControlsWithCaptionsDefaultsAndTheHiddenOnes) {
    const Control groups[] = {
        {"Frame14(1)", "有效记录总数（及指针）", true},
        {"Frame15", "按记录按条读取（建议数据量较小及记录未中断过的情况下使用）", true},
        {"Frame8", "存储状态监测", true}};
    for (const Control& group : groups) {
        auto* box = child<QGroupBox>(group.name);
        ASSERT_NE(box, nullptr) << group.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(group.text));
    }
    const Control buttons[] = {
        {"cmdPoint", "读条数", true},         {"cmdClearRecCount", "清条数", true},
        {"cmdWritePoint", "写指针", false},   {"cmdWriteREC", "清指针", false},
        {"cmdReadOneRec", "单条", true},      {"cmdRedall", "读取所有记录", true},
        {"cmdStopGet", "停止", true},         {"cmdReadSensorS", "读传感器总数", false},
        {"cmdStartMonitor", "开始监测", true}};
    for (const Control& button : buttons) {
        auto* widget = child<QPushButton>(button.name);
        ASSERT_NE(widget, nullptr) << button.name;
        EXPECT_EQ(widget->text(), QString::fromUtf8(button.text));
        // isVisible() is true just when the parents are shown as well, so this relies on SetUp
        // having shown the page.
        EXPECT_EQ(widget->isVisible(), button.visible) << button.name;
    }
    const Control boxes[] = {{"txtRecord", "0", true},
                             {"txtRecPoint", "0", false},
                             {"txtRecCount", "1", true},
                             {"txtSensorNum", "20", false}};
    for (const Control& box : boxes) {
        auto* widget = child<QLineEdit>(box.name);
        ASSERT_NE(widget, nullptr) << box.name;
        EXPECT_EQ(widget->text(), QString::fromUtf8(box.text));
        EXPECT_EQ(widget->isVisible(), box.visible) << box.name;
    }
    const Control labels[] = {{"Label2(4)", "条数", true},
                              {"Label2(5)", "指针", false},
                              {"Label2(9)", "正在读取第            条", true},
                              {"Label2(12)", "读取记录时，请将设备设置为暂停记录状态", true},
                              {"lblStartCount", "0", true},
                              {"lblMinuterCount", "0", true}};
    for (const Control& label : labels) {
        auto* widget = child<QLabel>(label.name);
        ASSERT_NE(widget, nullptr) << label.name;
        EXPECT_EQ(widget->text(), QString::fromUtf8(label.text));
        EXPECT_EQ(widget->isVisible(), label.visible) << label.name;
    }
    EXPECT_FALSE(page.picCounter()->isVisible());
}

TEST_F(Panel, TheRecordNumberBoxSitsInTheGapOfItsCaption) {
    QLabel* caption = child<QLabel>("Label2(9)");
    QLineEdit* box = child<QLineEdit>("txtRecCount");
    const QFontMetrics metrics = caption->fontMetrics();
    // Moves the box into the caption's own coordinates, where its edges can be compared with the
    // widths of the text before and after the gap.
    const QRect inCaption(box->mapTo(caption, QPoint()), box->size());
    EXPECT_GE(inCaption.left(), metrics.horizontalAdvance(QStringLiteral("正在读取第")));
    EXPECT_LE(inCaption.right(),
              caption->width() - metrics.horizontalAdvance(QStringLiteral("条")));
    EXPECT_TRUE(caption->rect().contains(inCaption));
}

TEST_F(Panel, ReadAllShowsTheProgressBoxWhileReadingAndTheRecordsAfter) {
    child<QLineEdit>("txtRecord")->setText("40");
    // Old text that the read-all must clear; the comparison of the whole record text below would
    // fail if it stayed.
    page.txtReceive()->setPlainText("old");
    bool shown = false;
    bool barShown = false;
    QString counted;
    int barValue = -1;
    // Inside the wait of record 11 (sent at 3000 ms).
    clock.at(3100, [&] {
        // Taken during the read, since the panel is hidden again by the time the click returns.
        // Record n is sent at 300 * (n - 1) ms, so at 3100 ms the eleventh request is 100 ms into
        // its wait.
        shown = page.picCounter()->isVisible();
        barShown = page.picCounter()->progressShown();
        counted = page.picCounter()->lblCountIC()->text();
        barValue = page.picCounter()->progressBar()->value();
    });
    click("cmdRedall");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(counted, QStringLiteral("11"));
    EXPECT_EQ(barValue, 11) << "the bar names the record that lblCountIC names";
    EXPECT_FALSE(page.picCounter()->isVisible());
    EXPECT_EQ(page.picCounter()->Label5_0()->text(), QStringLiteral("已处理")) << "not touched";
    EXPECT_EQ(page.picCounter()->Label4_3()->text(), QStringLiteral("条"));
    QString expected;
    for (int n = 1; n <= 40; ++n)
        expected += ShowHex(FakeRecorder::RecordData(n));
    EXPECT_EQ(page.recordText(), expected) << "no line ends anywhere in the record text";
    // The box shows a record a line, which keeps every append as cheap as the first.
    EXPECT_EQ(page.txtReceive()->document()->blockCount(), 40);
    // Blocks count from 0, so block 6 holds record 7.
    EXPECT_EQ(page.txtReceive()->document()->findBlockByNumber(6).text(),
              ShowHex(FakeRecorder::RecordData(7)));
}

TEST_F(Panel, AFastReadAllPutsItsRecordsInTogetherYetEachOnALineOfItsOwn) {
    engine.setEndOnWholeReply(true);
    child<QLineEdit>("txtRecord")->setText("40");
    int blocksWhileReading = -1;
    // With full waits of 300 ms the second record would just be requested at this moment. More
    // than one line by now shows that the waits end early and that the text is not held back until
    // the end.
    clock.at(300, [&] { blocksWhileReading = page.txtReceive()->document()->blockCount(); });
    click("cmdRedall");
    EXPECT_GT(blocksWhileReading, 1) << "records show while the read goes on";
    QString expected;
    for (int n = 1; n <= 40; ++n)
        expected += ShowHex(FakeRecorder::RecordData(n));
    EXPECT_EQ(page.recordText(), expected);
    EXPECT_EQ(page.txtReceive()->document()->blockCount(), 40);
    EXPECT_EQ(page.txtReceive()->document()->findBlockByNumber(39).text(),
              ShowHex(FakeRecorder::RecordData(40)));
    // The records kept beside the box are the ones its text shows, read once.
    ASSERT_EQ(commands.downloadedRecords().size(), 40u);
    // The list counts from 0 and the records from 1, so index 39 is record 40.
    EXPECT_EQ(commands.downloadedRecords()[39].number, 40);
    EXPECT_TRUE(IsRecordTextOf(page.recordText(), commands.downloadedRecords()));
    // A read-all empties the box, and with it what was kept.
    child<QLineEdit>("txtRecord")->setText("2");
    click("cmdRedall");
    // Two and not 42: the second read-all starts its list afresh, in step with the box it empties.
    EXPECT_EQ(commands.downloadedRecords().size(), 2u);
    EXPECT_TRUE(IsRecordTextOf(page.recordText(), commands.downloadedRecords()));
}

TEST_F(Panel, StopClickedDuringTheWaitEndsTheReadAll) {
    child<QLineEdit>("txtRecord")->setText("40");
    clock.at(1900, [&] { click("cmdStopGet"); });  // inside record 7's wait
    click("cmdRedall");
    // Record 7 goes out at 1800 ms and the stop comes at 1900 ms. The request under way is
    // finished, and no eighth one is sent.
    EXPECT_EQ(recorder.asked.size(), 7u);
    // The counter has already moved on to record 8 when the stop takes effect, so it stands one
    // above the number of requests.
    EXPECT_EQ(page.picCounter()->lblCountIC()->text(), QStringLiteral("8"));
    EXPECT_FALSE(page.picCounter()->isVisible());
}

TEST_F(Panel, SecondReadAllIsRefusedAtOnceWithoutHoldingTheFirstUp) {
    child<QLineEdit>("txtRecord")->setText("10");
    bool noticeShown = false;
    // At 500 ms the first read-all is inside the wait of record 2, sent at 300 ms, so this click
    // arrives while the other command is still on the stack.
    clock.at(500, [&] {
        click("cmdRedall");
        noticeShown = commands.notices().box() && commands.notices().box()->isVisible();
    });
    click("cmdRedall");
    EXPECT_TRUE(noticeShown) << "told inside the wait, not after the download";
    EXPECT_EQ(recorder.asked.size(), 10u);
    // Ten records at 300 ms each put the last request at 9 * 300 = 2700 ms, the same as without
    // the second click.
    EXPECT_EQ(port.sendTimes().back(), 2700) << "the notice did not hold the download up";
    // The refusal goes through the notice box and not through the message sink, so nothing may be
    // recorded here.
    EXPECT_TRUE(messages.shown.empty());
    if (commands.notices().box()) commands.notices().box()->close();
}

TEST_F(Panel, SingleReadAppendsAndAdvancesTheRecordNumber) {
    child<QLineEdit>("txtRecCount")->setText("5");
    page.txtReceive()->setPlainText("x");
    click("cmdReadOneRec");
    EXPECT_EQ(child<QLineEdit>("txtRecCount")->text(), QStringLiteral("6"));
    // The single read adds to the text that is there, where a read-all clears it first.
    EXPECT_EQ(page.recordText(), QStringLiteral("x") + ShowHex(FakeRecorder::RecordData(5)));
    // Kept, with its number in the memory; the text typed before it is no record's.
    ASSERT_EQ(commands.downloadedRecords().size(), 1u);
    EXPECT_EQ(commands.downloadedRecords()[0].number, 5);
    // The kept list holds record 5 alone while the text also has the leading x, so the two no
    // longer match.
    EXPECT_FALSE(IsRecordTextOf(page.recordText(), commands.downloadedRecords()));
}

TEST_F(Panel, ReadCountAndStartMonitorFillTheirBoxes) {
    click("cmdPoint");
    EXPECT_EQ(child<QLineEdit>("txtRecord")->text(), QStringLiteral("40"));
    // 02 03 04 00 0A 01 00: 10 and 256
    port.replyWith(WithCrc(QByteArray::fromHex("020304000A0100")));
    click("cmdStartMonitor");
    EXPECT_EQ(child<QLabel>("lblStartCount")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QLabel>("lblMinuterCount")->text(), QStringLiteral("256"));
}

// Answers the modal question the next click opens, from inside its loop.
void WhenTheQuestionOpens(std::function<void(QMessageBox*)> answer) {
    // Has to be started before the click, because the click does not return while the modal
    // question is open. The timer then fires from the question's own event loop. It is on the heap
    // as it outlives this function.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The question is not up yet, or is not shown yet: leave the timer running and look again
        // in 10 ms.
        if (!box || !box->isVisible()) return;
        // Stopped before the answer runs, since the answer handles events and a further tick could
        // otherwise answer twice. It is deleted later because this code runs inside the timer's
        // own signal.
        poll->stop();
        poll->deleteLater();
        answer(box);
        // Whatever the checks found, the box must not stay up and hang the test.
        if (box->isVisible()) {
            ADD_FAILURE() << "the question is still open";
            box->reject();
        }
    });
    poll->start();
}

TEST_F(Panel, ClearCountAsksNamingTheCountWithNoAsTheDefaultAndNoSendsNothing) {
    click("cmdPoint");
    const std::size_t before = port.sent().size();
    QString asked;
    QString defaultAnswer;
    // Capturing the locals by reference holds because the question is answered before the click
    // below returns, while they are still in scope.
    WhenTheQuestionOpens([&](QMessageBox* box) {
        asked = box->text();
        defaultAnswer = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);  // takes the default
    });
    click("cmdClearRecCount");
    EXPECT_TRUE(asked.contains(QStringLiteral("40 条记录"))) << asked.toStdString();
    EXPECT_EQ(defaultAnswer, QStringLiteral("否"));
    // Compared with the number before the click, as reading the count has already sent a frame of
    // its own.
    EXPECT_EQ(port.sent().size(), before) << "nothing is sent on 否";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
