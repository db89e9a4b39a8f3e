/*
 * Runs reads through a TransactionEngine on a fake port and a virtual clock, and checks what a
 * TrafficLog makes of them. The engine reports to the log as its observer, and the log turns each
 * request and reply into lines with a direction, bytes and a verdict, and into counts kept beside
 * them. The tests compare both with the exact texts a user sees. The second half leaves the engine
 * out and pushes lines straight into TrafficLines, the bounded ring, to check its order after
 * wrapping and clearing and its ownership of the bytes.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "TempProgramFolder.h"
#include "TrafficLog.h"
#include "TrafficTexts.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"
#include "WholeFileWrite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 02 03 00 00 00 02: station 2, read 2 registers from 0
const ReadHoldingRegisters kRead(2, 0, 2);
// 02 03 04 00 01 00 02: its answer
const QByteArray kGood = WithCrc(Hex("02030400010002"));

class TrafficLogOnTheEngine : public ::testing::Test, public EngineOnAFakePort {
protected:
    // The port has to be open before a read, since a closed one sends nothing and there would be
    // no traffic to list. The log sees that traffic only as the engine's observer.
    void SetUp() override {
        port.forceOpen();
        engine.setObserver(&log);
    }

    // The engine is idle here, so submit runs the command before it returns, and a test can look
    // at the log straight after. With no answer the read gives up after 200 + 300 = 500 ms of
    // virtual time.
    void read() {
        engine.submit([&] { engine.transact(kRead, TransactionSpec::indicator(200, 300)); });
    }

    // The log's wall clock stands still at 08:12:01.123, which makes the line texts predictable. A
    // lateness in milliseconds therefore cannot come from this clock.
    TrafficLog log{[] { return QDateTime(QDate(2026, 12, 31), QTime(8, 12, 1, 123)); }};
};

TEST_F(TrafficLogOnTheEngine, ListsEachFrameWithTimeDirectionHexAndVerdict) {
    port.replyWith(kGood);
    read();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(TrafficLineText(log.lines()[0]),
              QStringLiteral("08:12:01.123  发送") + ShowHex(kRead.frame()));
    EXPECT_EQ(TrafficLineText(log.lines()[1]),
              QStringLiteral("08:12:01.123  接收  应答正确：") + ShowHex(kGood));
}

// Four reads, four different ends: answered, silent, refused with an exception, and spoiled.
// Flipping one bit of byte 8, the last CRC byte of the 9-byte answer, leaves its length and data
// right, so only the CRC count may rise.
TEST_F(TrafficLogOnTheEngine, KeepsTheCountsApart) {
    port.replyWith(kGood);
    read();
    port.silent();
    read();
    port.replyWith(WithCrc(Hex("028302")));  // exception 2
    read();
    QByteArray spoiled = kGood;
    spoiled[8] = char(spoiled[8] ^ 1);
    port.replyWith(spoiled);
    read();
    const TrafficCounts& counts = log.counts();
    EXPECT_EQ(counts.requests, 4);
    EXPECT_EQ(counts.good, 1);
    EXPECT_EQ(counts.timeouts, 1);
    EXPECT_EQ(counts.exceptions, 1);
    EXPECT_EQ(counts.crcErrors, 1);
}

// The five lines are request, no reply, dropped reply, request, good reply. The virtual clock does
// not move between the two reads, so the stray answer is found 0 ms past the limit. It must not be
// taken for the second read's answer: good stays at 1, although two good frames came in.
TEST_F(TrafficLogOnTheEngine, ALateReplyFoundBeforeTheNextRequestIsShownAsDropped) {
    port.silent();
    read();
    port.arrive(kGood);  // the answer comes after the limit
    port.replyWith(kGood);
    read();
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[2].direction, TrafficLine::Direction::Dropped);
    EXPECT_EQ(VerdictText(*log.lines()[2].verdict),
              QStringLiteral("超过时限 0 ms 后到达的应答，已丢弃"));
    EXPECT_EQ(log.counts().good, 1);
    EXPECT_EQ(log.counts().late, 1);
}

// Both reads time out, but only the first one's reply is counted late: the second one's is still
// to come when its read ends, and no further request follows to find it. The engine's own figure
// for the longest lateness has to agree with the text in the log.
TEST_F(TrafficLogOnTheEngine, ALateReplySaysHowLongAfterTheLimitItCame) {
    // Every answer comes 620 ms after its request, 120 ms after the read's 500 ms.
    port.setResponder([](const QByteArray&) {
        return std::vector<FakeSerialPort::Arrival>{{620, kGood}};
    });
    read();
    read();
    ASSERT_GE(log.lines().size(), 4u);
    EXPECT_EQ(VerdictText(*log.lines()[1].verdict), QStringLiteral("无应答"));
    EXPECT_EQ(log.lines()[2].direction, TrafficLine::Direction::Dropped);
    EXPECT_EQ(VerdictText(*log.lines()[2].verdict),
              QStringLiteral("超过时限 120 ms 后到达的应答，已丢弃"));
    EXPECT_EQ(log.counts().good, 0);
    EXPECT_EQ(log.counts().timeouts, 2);
    EXPECT_EQ(log.counts().late, 1);
    EXPECT_EQ(engine.takeLateReplies().mostMs, 120);
}

// Two registers make 4 data bytes, and this reply announces 2. Its CRC is right and it came in
// time, so it must not raise the CRC or timeout counts.
TEST_F(TrafficLogOnTheEngine, AReplyThatDoesNotAnswerItsRequestIsCountedApart) {
    // 02 03 02 00 01: one register where two were asked.
    port.replyWith(WithCrc(Hex("0203020001")));
    read();
    EXPECT_EQ(VerdictText(*log.lines().back().verdict),
              QStringLiteral("应答与请求不符（字节数 2，请求的是 4）"));
    EXPECT_EQ(log.counts().mismatches, 1);
    EXPECT_EQ(log.counts().good, 0);
    EXPECT_EQ(log.counts().timeouts, 0);
    EXPECT_EQ(log.counts().crcErrors, 0);
}

// One reply may hold several frames, and each gets its own received line and verdict, while the
// counts judge the reply as a whole.
TEST_F(TrafficLogOnTheEngine, ListsAReplyCutIntoFramesALineEach) {
    // 03 03 04 00 05 00 06: station 3's answer to the same read
    const QByteArray station3 = WithCrc(Hex("03030400050006"));
    struct Case {
        const char* name;
        QByteArray reply;
        // Expected received lines in order, with the verdict text for each at the same index, so
        // both lists need the same length.
        std::vector<QByteArray> pieces;
        std::vector<const char*> verdicts;
        qint64 good;
        qint64 mismatches;
    };
    const std::vector<Case> cases = {
        {"another station's frame before the answer",
         station3 + kGood,
         {station3, kGood},
         {"其他站的应答（站 3，请求的是站 2）", "应答正确"},
         1,
         0},
        {"the answer with a byte after it",
         kGood + Hex("00"),
         {kGood, Hex("00")},
         {"应答与请求不符（应答之后还有多余的字节）", "无法成帧的字节"},
         0,
         1},
        {"the start of the answer",
         kGood.left(5),
         {kGood.left(5)},
         {"应答不完整（5 / 9 字节）"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing also zeroes the counts, so each case starts from nothing and its expected
        // numbers are its own.
        log.clear();
        port.replyWith(c.reply);
        read();
        ASSERT_EQ(log.lines().size(), c.pieces.size() + 1);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const TrafficLine& line = log.lines()[i + 1];
            EXPECT_EQ(line.direction, TrafficLine::Direction::Received);
            EXPECT_EQ(line.bytes.toHex(' '), c.pieces[i].toHex(' '));
            ASSERT_TRUE(line.verdict.has_value());
            EXPECT_EQ(VerdictText(*line.verdict), QString::fromUtf8(c.verdicts[i]));
        }
        EXPECT_EQ(log.counts().good, c.good);
        EXPECT_EQ(log.counts().mismatches, c.mismatches);
        // A reply that is neither good nor a mismatch counts as a timeout here. The cut-off
        // answer, 5 of 9 bytes, is that case: 0 + 0 gives 1 timeout.
        EXPECT_EQ(log.counts().timeouts, c.good + c.mismatches == 0 ? 1 : 0);
    }
}

// Each read adds two lines, so with an even bound this makes kMaxLines + 20 of them and the oldest
// 20 have to go. The counts are not bounded by the list and still cover the requests whose lines
// are gone.
TEST_F(TrafficLogOnTheEngine, HoldsABoundedNumberOfLines) {
    port.replyWith(kGood);
    for (int i = 0; i < TrafficLog::kMaxLines / 2 + 10; ++i)
        read();
    EXPECT_EQ(log.lines().size(), size_t(TrafficLog::kMaxLines));
    EXPECT_EQ(log.counts().requests, TrafficLog::kMaxLines / 2 + 10);
}

// The saved file must end each of the two lines with CR LF and hold the verdicts as UTF-8. Writing
// into a folder that does not exist has to fail and give a reason.
TEST_F(TrafficLogOnTheEngine, PausedAddsNoLinesClearEmptiesAndSaveWritesTheList) {
    port.replyWith(kGood);
    read();
    log.setPaused(true);
    read();
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.counts().requests, 2) << "the counts go on while paused";
    log.setPaused(false);

    TempProgramFolder folder;
    QString why;
    ASSERT_TRUE(WholeFileWrite::Replace(folder.filePath(QStringLiteral("traffic.txt")),
                                        TrafficLinesFile(log.lines()), &why))
        << why.toStdString();
    const QByteArray saved = folder.read(QStringLiteral("traffic.txt"));
    EXPECT_EQ(saved.count("\r\n"), 2);
    EXPECT_TRUE(saved.contains(QStringLiteral("应答正确").toUtf8()));
    EXPECT_FALSE(
        WholeFileWrite::Replace(folder.filePath(QStringLiteral("no-such-folder/traffic.txt")),
                                TrafficLinesFile(log.lines()), &why));
    EXPECT_FALSE(why.isEmpty());

    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.counts().requests, 0);
}

}  // namespace

namespace {

// The ring's lines as "bytes" strings, oldest first, walked by index and by iterator alike.
std::vector<std::string> Kept(const TrafficLines& lines) {
    std::vector<std::string> byIndex, byIterator;
    for (std::size_t i = 0; i < lines.size(); ++i)
        byIndex.push_back(lines[i].bytes.toStdString());
    for (const TrafficLine& line : lines)
        byIterator.push_back(line.bytes.toStdString());
    EXPECT_EQ(byIndex, byIterator);
    return byIndex;
}

// Only the bytes tell these lines apart; the time is null and there is no verdict. The text ends
// at its first zero byte, so it suits plain letters only.
void Push(TrafficLines& lines, const char* bytes) {
    lines.push(QDateTime(), TrafficLine::Direction::Sent, QByteArray(bytes), std::nullopt,
               QByteArray());
}

}  // namespace

TEST(TrafficLines, KeepsTheNewestInOrderAcrossWrapAndClear) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // pushed, then the ring cleared when clearAfter
        bool clearAfter;
        std::vector<const char*> after;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"under the bound", {"a", "b"}, false, {}, {"a", "b"}},
        {"wrapped once", {"a", "b", "c", "d", "e"}, false, {}, {"c", "d", "e"}},
        {"wrapped twice over", {"a", "b", "c", "d", "e", "f", "g"}, false, {}, {"e", "f", "g"}},
        // A clear before the ring was full must not leave the next line after the old slots.
        {"cleared half full", {"a", "b"}, true, {"x"}, {"x"}},
        {"cleared after wrapping",
         {"a", "b", "c", "d"},
         true,
         {"x", "y", "z", "w"},
         {"y", "z", "w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a bound of 3, five pushes a to e leave c, d, e. Every case keeps at least one line,
        // which front() and back() below rely on.
        TrafficLines lines(3);
        for (const char* b : c.before)
            Push(lines, b);
        if (c.clearAfter) {
            lines.clear();
            EXPECT_TRUE(lines.empty());
        }
        for (const char* b : c.after)
            Push(lines, b);
        EXPECT_EQ(Kept(lines), c.kept);
        EXPECT_EQ(lines.front().bytes.toStdString(), c.kept.front());
        EXPECT_EQ(lines.back().bytes.toStdString(), c.kept.back());
        EXPECT_EQ(lines.end() - lines.begin(), std::ptrdiff_t(c.kept.size()));
    }
}

TEST(TrafficLines, KeepsItsOwnCopyNotTheCallersBuffer) {
    // A reply taken from a serial read comes in a buffer with a read chunk's room; a line that
    // shared it would keep the whole chunk alive for as long as the line is kept.
    QByteArray reply(65536, Qt::Uninitialized);
    reply.resize(7);
    // Copied by length because the fourth byte is zero, where a plain C string would end.
    std::memcpy(reply.data(), "\x02\x03\x04\x00\x01\x00\x02", 7);
    // A line's own reason for refusing a frame.
    TrafficVerdict::Verdict verdict;
    verdict.kind = TrafficVerdict::Kind::Refused;
    verdict.why = {LineRefusal::Kind::OtherUnit, 3, 2};
    TrafficLines lines(2);
    const TrafficLine& kept =
        lines.push(QDateTime(), TrafficLine::Direction::Received, reply, verdict, QByteArray());
    EXPECT_EQ(kept.bytes, reply);
    EXPECT_FALSE(kept.bytes.isSharedWith(reply));
    EXPECT_LT(kept.bytes.capacity(), 1024);
    ASSERT_TRUE(kept.verdict.has_value());
    EXPECT_EQ(kept.verdict->why, verdict.why);

    // A copy of a line taken elsewhere keeps its bytes when the line's slot is taken by a
    // newer one.
    const TrafficLine held = lines[0];
    // The ring holds two lines: "b" takes the free slot and "c" the reply's. From here on only the
    // copy still has the reply, and the reference taken from push must not be used for it.
    Push(lines, "b");
    Push(lines, "c");
    EXPECT_EQ(held.bytes, reply);
    EXPECT_EQ(Kept(lines), (std::vector<std::string>{"b", "c"}));
}
