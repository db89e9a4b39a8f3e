/*
 * Drives the record download through the click methods on a fake port in virtual time, then checks
 * the requests, the text and the messages. The fixture joins a controller to plain-text boxes, a
 * recording view and a fake recorder that answers the frames sent. On an idle engine a read-all
 * click returns only once the download is over, so whatever must happen in the middle is scheduled
 * on the clock beforehand and runs inside a wait. With the default wait and no faults, record n
 * goes out at (n - 1) * 300 ms.
 */
#include "DownloadController.h"
#include "EngineOn.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "RecordFakes.h"
#include "RecordRequests.h"
#include "RecordingMessages.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// The expected text is built from the raw record bytes, independent of how the view joins records.
// The pieces touch without a line break, which fits only a download that appends one record at a
// time; from > to gives an empty text.
QString Pieces(int from, int to) {
    QString text;
    for (int n = from; n <= to; ++n)
        text += ShowHex(FakeRecorder::RecordData(n));
    return text;
}

// Virtual time whose waits, from endsAtMs on, say that the program is ending.
class EndingClock : public VirtualClock {
public:
    qint64 endsAtMs = std::numeric_limits<qint64>::max();
    bool waitMs(int ms) override {
        // Time moves first and is compared afterwards: with endsAtMs at 1000, a wait of 300 ms
        // begun at 900 already returns false.
        VirtualClock::waitMs(ms);
        return nowMs() < endsAtMs;
    }
};

class Download : public ::testing::Test, public EngineOnAFakePortOf<EndingClock> {
protected:
    // These objects are declared before the controller that works on them, because members are
    // constructed in this order and destroyed in reverse. Tests change the boxes later, and the
    // controller reads the new texts at the click.
    RecordBoxesForTests boxes;
    RecordViewForTests view;
    RecordingMessages messages;
    DownloadController download{engine, boxes, view, messages};
    FakeRecorder recorder{100};

    void SetUp() override {
        port.forceOpen();
        // The lambda calls the fixture's own recorder, not a copy, so faults set later take effect
        // and asked can be read afterwards.
        port.setResponder([this](const QByteArray& frame) { return recorder(frame); });
    }

    /// The start register of every request sent.
    std::vector<int> startsSent() const {
        std::vector<int> starts;
        // The register stands in bytes 2 and 3, high byte first: 00 5C gives 92. Where char is
        // signed, a byte from 80 up would turn negative without the casts.
        for (const QByteArray& frame : port.sent())
            starts.push_back(std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]));
        return starts;
    }
};

TEST_F(Download, ReadAllOfThreeRecordsAppendsThreePiecesInOrder) {
    boxes.record = "3";
    view.txtReceive = "old text";
    download.cmdRedall_Click();
    // Six leading bytes and 20 two-byte values make 46 bytes, or 23 registers, so record n starts
    // at (n - 1) * 23. At three characters a byte, three records give the 414 characters below.
    EXPECT_EQ(startsSent(), (std::vector<int>{0, 23, 46}));
    for (const QByteArray& frame : port.sent())
        EXPECT_EQ(std::uint8_t(frame[5]), 23);
    EXPECT_EQ(view.txtReceive.size(), 414);
    EXPECT_EQ(view.txtReceive, Pieces(1, 3));
    EXPECT_EQ(view.txtHaveDone, QString());
    EXPECT_EQ(view.appends, 3) << "appended piece by piece, never rebuilt";
    EXPECT_EQ(view.counted, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(view.counterShown);
    EXPECT_TRUE(messages.shown.empty());
    // Each record costs its 300 ms wait; nothing more is waited.
    EXPECT_EQ(port.sendTimes(), (std::vector<qint64>{0, 300, 600}));
}

TEST_F(Download, ReadAllOfNoRecordsSendsNothingAndEmptiesTheText) {
    boxes.record = "0";
    view.txtReceive = "old";
    download.cmdRedall_Click();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(view.txtReceive, QString());
    EXPECT_EQ(view.txtHaveDone, QString());
    EXPECT_FALSE(view.counterShown);
}

TEST_F(Download, StopDuringRecord7Of100KeepsRecord7AndAsksForNoMore) {
    boxes.record = "100";
    bool shownWhileReading = false;
    // Record 7 goes out at 1800 ms; Stop is clicked inside its wait.
    clock.at(1900, [&] {
        shownWhileReading = view.counterShown;
        download.cmdStopGet_Click();
    });
    download.cmdRedall_Click();
    EXPECT_TRUE(shownWhileReading);
    // Stop lets the running wait finish and keeps its reply. The counter has moved on to 8 by the
    // time the stop takes effect, though record 8 is not asked for.
    EXPECT_EQ(recorder.asked.size(), 7u);
    EXPECT_EQ(recorder.asked.back(), 7);
    EXPECT_EQ(view.txtReceive, Pieces(1, 7));
    EXPECT_EQ(view.counter, 8);
    EXPECT_FALSE(view.counterShown);
    ASSERT_TRUE(download.lastReport());
    EXPECT_TRUE(download.lastReport()->stopped);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Download, FailedRecordIsAskedAgainAndArrivesWhole) {
    boxes.record = "4";
    // The last argument limits how often the fault strikes. Record 2 fails once and record 3
    // twice, both within three tries, which makes 1 + 2 = 3 retries and no message.
    recorder.fault(2, FakeRecorder::Fault::BadCrc, 1);
    recorder.fault(3, FakeRecorder::Fault::Silent, 2);
    download.cmdRedall_Click();
    EXPECT_EQ(recorder.asked, (std::vector<int>{1, 2, 2, 3, 3, 3, 4}));
    EXPECT_EQ(view.txtReceive, Pieces(1, 4));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(download.lastReport()->retries, 3);
}

struct LostCase {
    const char* what;
    FakeRecorder::Fault fault;
};

class LostRecord : public Download, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostRecord, IsAskedThreeTimesThenNamedOnceAtTheEnd) {
    boxes.record = "6";
    // Without a count the fault outlasts all three tries. Records 2 and 5 are given up and the
    // download goes on, so 4 + 2 * 3 = 10 requests are sent.
    recorder.fault(2, GetParam().fault);
    recorder.fault(5, GetParam().fault);
    download.cmdRedall_Click();
    EXPECT_EQ(recorder.asked, (std::vector<int>{1, 2, 2, 2, 3, 4, 5, 5, 5, 6}));
    EXPECT_EQ(view.txtReceive, Pieces(1, 1) + Pieces(3, 4) + Pieces(6, 6)) << GetParam().what;
    // The records kept beside the text keep their numbers in the memory across the gaps.
    std::vector<int> numbers;
    for (const Record& record : view.records)
        numbers.push_back(record.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 6}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("第 2、5 条")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("4 条记录")));
}

INSTANTIATE_TEST_SUITE_P(Faults, LostRecord,
                         ::testing::Values(LostCase{"bad CRC", FakeRecorder::Fault::BadCrc},
                                           LostCase{"silent", FakeRecorder::Fault::Silent},
                                           LostCase{"exception", FakeRecorder::Fault::Exception},
                                           LostCase{"no marker", FakeRecorder::Fault::NoMarker},
                                           LostCase{"short", FakeRecorder::Fault::Short}));

TEST_F(Download, BadCrcReplyLeavesTxtStateAsItWas) {
    boxes.record = "2";
    recorder.fault(2, FakeRecorder::Fault::BadCrc);
    status.setState("earlier");
    download.cmdRedall_Click();
    // Only record 1's reply had a right CRC.
    EXPECT_EQ(status.state(),
              ShowHex(WithCrc(QByteArray::fromHex("02042E") + FakeRecorder::RecordData(1))));
}

TEST_F(Download, PortGoneInTheMiddleEndsTheDownloadAndSaysFromWhere) {
    boxes.record = "50";
    clock.at(1000, [&] { port.vanish(); });  // inside the wait of record 4
    download.cmdRedall_Click();
    // Record 4 goes out at 900 ms and the port is gone before its wait ends. Its reply is not
    // kept, it is not asked for again, and the report names it as the first one missing.
    EXPECT_EQ(recorder.asked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(view.txtReceive, Pieces(1, 3));
    EXPECT_FALSE(view.counterShown);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("从第 4 条起")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(download.lastReport()->lineLostAt, 4);
}

// The window closed during a read-all: the waits end because the program ends.
TEST_F(Download, CutShortByTheProgramEndingItLeavesNoMessageAboutALostLine) {
    clock.endsAtMs = 1000;
    boxes.record = "50";

    download.cmdRedall_Click();
    // Record 4's wait runs past 1000 ms, so a fifth request would mean that the download had
    // ignored the ending.
    EXPECT_LE(recorder.asked.size(), 4u);
    EXPECT_FALSE(view.counterShown);
    EXPECT_TRUE(messages.shown.empty()) << "nobody is there to read it";
}

TEST_F(Download, SecondReadClickedWhileOneRunsIsRefusedNotQueued) {
    boxes.record = "10";
    clock.at(500, [&] {
        download.cmdRedall_Click();
        download.cmdReadOneRec_Click();
    });
    download.cmdRedall_Click();
    EXPECT_EQ(recorder.asked.size(), 10u);
    EXPECT_EQ(view.txtReceive, Pieces(1, 10));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("停止")));
    EXPECT_EQ(engine.queued(), 0);
    EXPECT_EQ(port.interleavings(), 0);
}

TEST_F(Download, ClicksDuringAReadAllQueueBehindItAndTicksAreSkipped) {
    boxes.record = "5";
    bool tickRan = true;
    std::vector<qint64> commandAt;
    clock.at(400, [&] {
        // While the engine is busy, runIfIdle drops its work and returns false, whereas submit
        // keeps its work for later. tickRan starts as true so that a callback that did not run
        // fails the test.
        tickRan = engine.runIfIdle([] {});
        engine.submit([&] { commandAt.push_back(clock.nowMs()); });
    });
    download.cmdRedall_Click();
    EXPECT_FALSE(tickRan);
    EXPECT_EQ(commandAt, (std::vector<qint64>{1500})) << "after the fifth record's 300 ms";
}

TEST_F(Download, StopWhileTheReadAllWaitsItsTurnSendsNothing) {
    boxes.record = "10";
    // The outer command holds the engine until 1000 ms, so the click at 100 ms only queues the
    // read-all, and the stop arrives before it starts. The read-all still gets far enough to count
    // record 1 and leave a report marked as stopped.
    engine.submit([&] {
        // A command of some other button holds the port; the clicks arrive during its pause.
        clock.at(100, [&] {
            download.cmdRedall_Click();
            download.cmdStopGet_Click();
        });
        engine.pause(1000);
    });
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(view.counted, (std::vector<int>{1}));
    EXPECT_FALSE(view.counterShown);
    EXPECT_FALSE(download.busy());
    ASSERT_TRUE(download.lastReport());
    EXPECT_TRUE(download.lastReport()->stopped);
}

TEST_F(Download, ProgressNamesTheRecordBeingReadOfTotalAndTheTimeLeft) {
    boxes.record = "100";
    std::vector<int> shown;
    clock.at(2950, [&] { shown.push_back(view.progressNumber); });
    download.cmdRedall_Click();
    // The bar and lblCountIC beside it name the same record: "已处理 10 条" over "10 / 100".
    EXPECT_EQ(shown, (std::vector<int>{10})) << "record 10 is being read at 2.95 s";
    EXPECT_EQ(view.progressTotal, 100);
    ASSERT_GE(view.timesLeft.size(), 11);
    // Before the first record the estimate is 100 * 300 ms = 30 s. With ten records done in 3 s,
    // the 90 left take 27 s.
    EXPECT_EQ(view.timesLeft[0], QStringLiteral("约 30 秒"));
    EXPECT_EQ(view.timesLeft[10], QStringLiteral("约 27 秒"));
}

TEST_F(Download, AFastDownloadShowsItsProgressAFewTimesASecondNotForEveryRecord) {
    engine.setEndOnWholeReply(true);
    boxes.record = "100";
    const qint64 startMs = clock.nowMs();
    download.cmdRedall_Click();
    const qint64 spentMs = clock.nowMs() - startMs;
    ASSERT_EQ(view.counted.size(), 100u) << "every record is still counted";
    ASSERT_LT(spentMs, 100 * 100) << "each record takes under 100 ms here";
    // The bound is one update per 100 ms spent, plus two. If a record took 60 ms, the 6000 ms in
    // all would allow 62 updates for 100 records.
    EXPECT_LE(view.timesLeft.size(), size_t(2 + spentMs / 100)) << view.timesLeft.size();
    EXPECT_EQ(view.progressNumber, 100) << "the last record shows";
    // The pieces go into the box a few at a time, a line each, and every one of them.
    EXPECT_LE(view.appends, 2 + spentMs / 100) << view.appends;
    QString expected;
    for (int n = 1; n <= 100; ++n)
        expected += ShowHex(FakeRecorder::RecordData(n));
    // Line breaks join the pieces inside one append and nothing is put between appends, so k
    // records bring k - 1 breaks. Over the download that is records minus appends: 50 appends of
    // two records would give 50.
    EXPECT_EQ(view.txtReceive.count(QLatin1Char('\n')), 100 - view.appends);
    EXPECT_EQ(QString(view.txtReceive).remove(QLatin1Char('\n')), expected);
}

TEST_F(Download, AFastDownloadMovesTheBarAndFillsTheBoxInTheSameBreath) {
    // Under way for a while, as the window's clock is: the first record's time is no round
    // figure then.
    clock.advance(1000);
    // Without a clock the view stamps its changes with 0, and the comparison of times below would
    // pass whatever happened.
    view.clock = &clock;
    engine.setEndOnWholeReply(true);
    boxes.record = "100";
    download.cmdRedall_Click();
    ASSERT_EQ(view.txtReceive.count(QLatin1Char('\n')), 100 - view.appends);
    // One paint of the window shows both; only the records after the bar's last move go in
    // on their own, at the end.
    ASSERT_GE(view.changes.size(), 3u);
    EXPECT_EQ(view.changes.back().what, QStringLiteral("append"));
    std::set<qint64> barMoved;
    for (const auto& change : view.changes) {
        if (change.what == QStringLiteral("progress")) barMoved.insert(change.atMs);
    }
    // The closing append may come after the bar's last move, so the loop leaves out the last
    // change.
    for (size_t i = 0; i + 1 < view.changes.size(); ++i) {
        if (view.changes[i].what == QStringLiteral("append")) {
            EXPECT_TRUE(barMoved.count(view.changes[i].atMs))
                << "the box changed at " << view.changes[i].atMs << " ms, the bar did not";
        }
    }
}

struct RefusedCase {
    const char* what;
    const char* record;
    const char* sensors;
    const char* station;
    const char* names;
};

class RefusedReadAll : public Download, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedReadAll, SendsNothingAndNamesTheBox) {
    boxes.record = GetParam().record;
    boxes.sensors = GetParam().sensors;
    boxes.station = GetParam().station;
    view.txtReceive = "kept";
    download.cmdRedall_Click();
    EXPECT_TRUE(port.sent().empty());
    // The boxes are checked before the old text is cleared, so a refused read-all leaves the
    // earlier records on the page.
    EXPECT_EQ(view.txtReceive, QStringLiteral("kept"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(GetParam().names)))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(download.busy());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RefusedReadAll,
    ::testing::Values(RefusedCase{"count past the memory", "2850", "20", "2", "条数"},
                      RefusedCase{"count no number", "x", "20", "2", "条数"},
                      RefusedCase{"record too long", "3", "123", "2", "传感器总数"},
                      RefusedCase{"station", "3", "20", "300", "设备地址"}));

TEST_F(Download, SingleReadAsksForRecord5AtRegister92AndAdvances) {
    boxes.recCount = "5";
    view.txtReceive = "before";
    download.cmdReadOneRec_Click();
    ASSERT_EQ(port.sent().size(), 1u);
    // 02 04 00 5C 00 17: 23 input registers from 92
    EXPECT_EQ(port.sent()[0], QByteArray::fromHex("0204005C00177025"));
    EXPECT_EQ(boxes.recCount, QStringLiteral("6"));
    EXPECT_EQ(view.txtReceive, QStringLiteral("before") + Pieces(5, 5));
    EXPECT_FALSE(view.counterShown) << "the single read shows no progress box";
}

TEST_F(Download, SingleReadThatFailsKeepsTheNumberAndSaysSo) {
    boxes.recCount = "5";
    recorder.fault(5, FakeRecorder::Fault::BadCrc);
    download.cmdReadOneRec_Click();
    EXPECT_EQ(recorder.asked, (std::vector<int>{5, 5, 5}));
    // The number moves on only after a good read, so another click asks for the same record again.
    EXPECT_EQ(boxes.recCount, QStringLiteral("5"));
    EXPECT_EQ(view.txtReceive, QString());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("第 5 条")));
}

TEST_F(Download, SingleReadWithThePortClosedSendsNothing) {
    port.close();
    boxes.recCount = "5";
    download.cmdReadOneRec_Click();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(boxes.recCount, QStringLiteral("5"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Download, SingleReadOfARecordPastTheMemoryIsRefused) {
    // Record 2850 would start at register 2849 * 23 = 65527 and run past 65535, the highest
    // address a Modbus request can name.
    boxes.recCount = "2850";
    download.cmdReadOneRec_Click();
    EXPECT_TRUE(port.sent().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("2849")));
}

}  // namespace
