// The record counter and the download on the real serial stack against the simulator.
#include "AnsweringQuestions.h"
#include "DownloadController.h"
#include "Frames.h"
#include "InstrumentBoxes.h"
#include "InstrumentController.h"
#include "LinkStatus.h"
#include "ModbusMaster.h"
#include "RecordCounter.h"
#include "RecordFakes.h"
#include "RecordingMessages.h"
#include "SimulatedLine.h"
#include "TransactionEngine.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

#include "LateRecorderCases.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests below: the counter and the download run on the one engine of the simulated
// line and share one set of boxes, so a count read by the counter is what the download then works
// through.
class RecordLine : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. Inside a helper they end only the helper,
    // not the test that called it.
    void start(int records) {
        QString why;
        QStringList arguments = SimulatedLine::Stations({2});
        arguments << QStringLiteral("--records") << QString::number(records);
        ASSERT_TRUE(line.start(arguments, &why)) << why.toStdString();
        // No new record may arrive while the test compares the memory.
        ASSERT_TRUE(line.sim.command(QStringLiteral("set 116 0"))) << line.sim.why().toStdString();
    }
    void simCommand(const QString& text) {
        ASSERT_TRUE(line.sim.command(text)) << text.toStdString() << line.sim.why().toStdString();
    }

    /// The first count records as an independent master (libmodbus) reads them, as record text.
    QString memoryText(int count) {
        // The engine's port gives up the link first, so that the second master has the line to
        // itself. The tests therefore call this after their last click on the download.
        line.port.close();
        ModbusMaster master(line.sim.linkPath(), 2);
        EXPECT_TRUE(master.isConnected());
        QString text;
        for (int n = 1; n <= count; ++n) {
            // A record takes 23 registers, so record n begins at (n - 1) * 23: record 1 at 0,
            // record 2 at 23, record 36 at 805. Its 46 bytes become 138 characters of text, three
            // to a byte, which is the 138 the tests count in.
            const auto registers = master.input((n - 1) * 23, 23);
            EXPECT_TRUE(registers) << "record " << n;
            if (!registers) return text;
            QByteArray bytes;
            // A register goes into the bytes high half first, the order in which Modbus sends it.
            for (const std::uint16_t value : *registers)
                bytes.append(char(value >> 8)).append(char(value & 0xFF));
            text += ShowHex(bytes);
        }
        return text;
    }

    // Declared before the counter and the download, which are built on its engine. Members are
    // built in this order and destroyed in the reverse one.
    SimulatedLine line;
    RecordBoxesForTests boxes;
    RecordViewForTests view;
    RecordingMessages messages;
    AnsweringQuestions yes{true};
    RecordCounter counter{line.engine, line.status, boxes, messages, yes};
    DownloadController download{line.engine, boxes, view, messages};
};

TEST_F(RecordLine, ReadAllOfThirtySixRecordsMatchesTheMemoryByteForByte) {
    start(36);
    counter.cmdPoint_Click();
    ASSERT_EQ(boxes.record, QStringLiteral("36"));
    // The click returns when the whole download is over, so the checks can follow directly.
    download.cmdRedall_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(view.txtReceive.size(), 36 * 138);
    EXPECT_EQ(view.txtReceive, memoryText(36));
    EXPECT_EQ(download.lastReport()->retries, 0);
}

TEST_F(RecordLine, ClearCountThenReadCountGivesZero) {
    // Twelve stored records, so that the zero at the end can only come from the clearing.
    start(12);
    counter.cmdPoint_Click();
    ASSERT_EQ(boxes.record, QStringLiteral("12"));
    counter.cmdClearRecCount_Click();
    EXPECT_EQ(boxes.record, QStringLiteral("12")) << "Clear Count leaves the box";
    EXPECT_TRUE(messages.shown.empty());
    counter.cmdPoint_Click();
    EXPECT_EQ(boxes.record, QStringLiteral("0"));
}

TEST_F(RecordLine, RecordWithABadCrcOnItsFirstTryStillArrivesWhole) {
    start(6);
    // The fault is spent after one reply, so the second try of record 4 succeeds and the report
    // must count exactly one retry.
    simCommand(QStringLiteral("recordfault 4 badcrc 1"));
    // The count is put into the box directly, so no counter read goes over the line before the
    // download.
    boxes.record = QStringLiteral("6");
    download.cmdRedall_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(download.lastReport()->retries, 1);
    EXPECT_EQ(view.txtReceive, memoryText(6));
}

TEST_F(RecordLine, RecordThatNeverAnswersIsNamedAndTheOthersArrive) {
    start(5);
    // Given without a number of times, this fault stays until it is switched off, so the tries of
    // record 2 cannot succeed.
    simCommand(QStringLiteral("recordfault 2 silent"));
    boxes.record = QStringLiteral("5");
    download.cmdRedall_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("第 2 条")));
    // The independent master reads record 2 as well, so the fault has to go before the memory is
    // read.
    simCommand(QStringLiteral("recordfault off"));
    const QString memory = memoryText(5);
    // The expected text is record 1 (characters 0 to 137) followed by records 3 to 5 (from
    // character 276 on). Nothing fills the place of record 2, so 4 * 138 = 552 characters remain.
    EXPECT_EQ(view.txtReceive, memory.left(138) + memory.mid(2 * 138));
}

TEST_F(RecordLine, LineVanishingDuringAReadAllEndsItAndKeepsWhatCame) {
    start(20);
    boxes.record = QStringLiteral("20");
    // Well inside the download: records 1 to about 5 have come by then.
    QTimer::singleShot(1500, [this] { line.sim.stop(); });
    // The timer set above can fire only because the click keeps the event loop running while it
    // waits for replies.
    download.cmdRedall_Click();
    EXPECT_FALSE(line.port.isOpen()) << "the port noticed that its device went away";
    ASSERT_TRUE(download.lastReport());
    const DownloadReport& report = *download.lastReport();
    // The two bounds prove that the line went in the middle of the download: at least one record
    // was in, and at least one was still to come.
    EXPECT_GT(report.lineLostAt, 1);
    EXPECT_LT(report.lineLostAt, 20);
    EXPECT_EQ(view.txtReceive.size(), 138 * report.read);
    // If the line is lost at record 6, for example, 5 records were read and the view holds 690
    // characters, with no part of the sixth.
    EXPECT_EQ(report.read, report.lineLostAt - 1) << "every record before the loss came whole";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(
        messages.shown[0].text.contains(QStringLiteral("从第 %1 条起").arg(report.lineLostAt)))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(view.counterShown);
}

// The parameter comes in through the interface class because RecordLine already derives from Test,
// and TestWithParam would bring in a second Test base.
class LateRecordLine : public RecordLine, public ::testing::WithParamInterface<LateCase> {};

// Past the 300 ms wait, no reply may be taken for the next record: the records that came are
// the recorder's own, each once and in its place, the others are named, and the message says
// that the recorder answers late.
TEST_P(LateRecordLine, ReadAllTakesOnlyTheRecordsAskedAndNamesTheRest) {
    start(6);
    // Set before the download starts, so that the whole of it runs with the one way of ending a
    // reply that the case asks for.
    line.engine.setEndOnWholeReply(GetParam().wholeReply);
    simCommand(QStringLiteral("late %1").arg(GetParam().lateMs));
    boxes.record = QStringLiteral("6");
    download.cmdRedall_Click();
    ASSERT_TRUE(download.lastReport());
    const DownloadReport report = *download.lastReport();
    // The simulator has to answer in time again before the independent master reads the memory.
    simCommand(QStringLiteral("normal"));
    const QString memory = memoryText(6);

    // Numbers of the records that came, in the order of the view, found by their content alone and
    // not by what the report claims.
    std::vector<int> came;
    for (qsizetype at = 0; at < view.txtReceive.size(); at += 138) {
        const QString piece = view.txtReceive.mid(at, 138);
        int number = 0;
        // The number stays 0 when the piece equals none of the six stored records, as a reply cut
        // short or joined from two would.
        for (int n = 1; n <= 6; ++n) {
            if (memory.mid((n - 1) * 138, 138) == piece) number = n;
        }
        ASSERT_GT(number, 0) << "a piece that is no stored record";
        came.push_back(number);
    }
    // Strictly rising numbers rule out both a record taken twice and two records swapped.
    for (size_t i = 1; i < came.size(); ++i)
        EXPECT_LT(came[i - 1], came[i]) << "each record once, in its place";
    std::vector<int> missing;
    // The missing records are worked out from the view, then held against the report: if 1, 3 and
    // 4 came, the report must name 2, 5 and 6.
    for (int n = 1; n <= 6; ++n) {
        if (std::find(came.begin(), came.end(), n) == came.end()) missing.push_back(n);
    }
    EXPECT_EQ(report.missing, missing);
    // From 600 ms on some records may or may not come, so only the checks above judge those cases.
    if (GetParam().lateMs < 600) {
        EXPECT_TRUE(came.empty()) << "no reply came in its own time";
    }
    EXPECT_GT(report.late.count, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString& text = messages.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("比等待时间晚"))) << text.toStdString();
    if (!missing.empty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 条").arg(RecordList(missing))))
            << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateRecordLine, LateCases(), LateCaseName);

// The clock group's boxes, for the clock write clicked during a download.
struct ClockBoxes : InstrumentBoxes {
    // Station 2 is the one the simulator is started with. The setters drop their text, because
    // this test asks the simulator itself for the clock.
    QString txtStationID() const override { return QStringLiteral("2"); }
    void setTxtTime(int, const QString&) override {}
    QString txtRecInt() const override { return {}; }
    void setTxtRecInt(const QString&) override {}
    QString txtCurrentBuad() const override { return {}; }
    QString txtObjectBuad() const override { return {}; }
};

TEST_F(RecordLine, ClockWriteClickedDuringADownloadLeavesTheRecorderOnTheComputersTime) {
    start(12);
    boxes.record = QStringLiteral("12");
    ClockBoxes clockBoxes;
    // Built on the same engine as the download, so its write has to queue with the download's
    // reads instead of cutting in between them.
    InstrumentController instrument{line.engine, line.status, clockBoxes, messages};
    // The capture by reference holds because the timer fires inside the click below, while the
    // locals are alive.
    QTimer::singleShot(500, [&] { instrument.cmdTimeWrite_Click(); });
    download.cmdRedall_Click();  // returns once the clock write queued behind it has run too
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(download.lastReport()->read, 12);
    // The computer's time is taken on both sides of the query, since the query itself takes time
    // and the recorder's answer lies somewhere between.
    const QDateTime before = QDateTime::currentDateTime();
    const auto shown = line.sim.query(QStringLiteral("show clock"));
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_TRUE(shown) << line.sim.why().toStdString();
    const QDateTime clock = QDateTime::fromString(*shown, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(clock.isValid()) << shown->toStdString();
    // Within a second; the recorder shows whole seconds, so one more either side.
    const auto whole = [](const QDateTime& t) { return t.addMSecs(-t.time().msec()); };
    // With before at 10:00:05.700, the cut to whole seconds gives 10:00:05 and the lower bound
    // 10:00:04. Without the cut, a clock shown as 10:00:04 would fail against 10:00:04.700.
    EXPECT_GE(clock, whole(before).addSecs(-1)) << shown->toStdString();
    EXPECT_LE(clock, whole(after).addSecs(1)) << shown->toStdString();
}

}  // namespace
