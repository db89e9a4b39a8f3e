// The simulator's line byte by byte: what it ignores, its exception frames and its faults.

#include "Hex.h"
#include "SimulatorFixture.h"

#include <Frames.h>

namespace {

// 15 03 00 13 00 01 76 DB: station 21, read register 19.
constexpr const char* kReadStation = "15 03 00 13 00 01 76 DB";
// 15 03 02 08 34 8E 50: station 21, one register, 0834 = 2100 (station x 100).
constexpr const char* kStationReply = "15 03 02 08 34 8E 50";

// Talks to the simulator in raw bytes, so that tests can send broken frames and see each byte of a
// reply, which a Modbus library would hide.
class SimLineTest : public SimulatorFixture {
protected:
    // The simulator must be started first, since its link is what RawLine opens. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        startSimulator();
        line_ = std::make_unique<RawLine>(linkPath());
        ASSERT_TRUE(line_->isOpen());
    }
    RawLine& line() { return *line_; }
    // As a member of the derived class it is destroyed before sim_, so the line is let go before
    // the simulator ends.
    std::unique_ptr<RawLine> line_;
};

struct Ignored {
    const char* what;
    const char* frame;
};

TEST_F(SimLineTest, FramesTheRecorderDoesNotAnswerLeaveTheLineFreeForTheNext) {
    const Ignored cases[] = {
        {"bad CRC", "15 03 00 13 00 01 76 DC"},   {"another station", "05 03 00 13 00 01 74 4B"},
        {"broadcast", "00 03 00 13 00 01 74 1E"}, {"a stray byte", "FF"},
        {"half a frame", "15 03 00 13"},
    };
    // Each ignored frame is followed by a good request on the same line. Its exact reply shows
    // that no leftover bytes were joined to it: after the four bytes of half a frame, a simulator
    // that kept them would see 12 bytes with a wrong CRC.
    for (const Ignored& ignored : cases) {
        line().send(ignored.frame);
        // Nothing comes; the pause also lets the line fall silent after a fragment.
        EXPECT_EQ(line().receiveFor(60), QByteArray()) << ignored.what;
        line().send(kReadStation);
        EXPECT_EQ(line().receive(7, 500), Hex(kStationReply)) << "after " << ignored.what;
    }
}

struct Exchange {
    const char* what;
    const char* request;
    const char* reply;
};

// An exception reply is five bytes: station, function with its top bit set (03 becomes 83, 2B
// becomes AB), code and CRC. Code 3 refuses a count or value, code 1 a function that is not
// served.
TEST_F(SimLineTest, CountsAndFunctionsOutOfRangeGetLibmodbusExceptions) {
    const Exchange cases[] = {
        // 15 03 00 00 00 7E: read 126 registers, one more than allowed -> 83 03.
        {"read 126 holding", "15 03 00 00 00 7E C6 FE", "15 83 03 41 35"},
        {"read 0 holding", "15 03 00 00 00 00 46 DE", "15 83 03 41 35"},
        {"read 126 input", "15 04 00 00 00 7E 73 3E", "15 84 03 43 05"},
        // 15 10 00 18 00 02 02 00 01: write 2 registers with 2 data bytes -> 90 03.
        {"byte count short", "15 10 00 18 00 02 02 00 01 9B 0C", "15 90 03 4C 05"},
        // 15 01 00 00 00 08: read 8 coils -> 81 01.
        {"read coils", "15 01 00 00 00 08 3E D8", "15 81 01 C1 94"},
        // 15 11: report slave ID -> 91 01.
        {"report slave id", "15 11 CF 2C", "15 91 01 CC 54"},
        // 15 2B 0E 01 00: read device identification, unknown to libmodbus -> AB 01.
        {"device identification", "15 2B 0E 01 00 40 74", "15 AB 01 DE F4"},
    };
    for (const Exchange& exchange : cases) {
        line().send(exchange.request);
        const QByteArray reply = Hex(exchange.reply);
        // The expected reply sets how many bytes to wait for, so a row with a longer reply needs
        // no other change.
        EXPECT_EQ(line().receive(static_cast<int>(reply.size()), 500), reply) << exchange.what;
    }
}

TEST_F(SimLineTest, RecordReadReplyIs51Bytes) {
    // Without a stored record the registers would read as zeros and the marker 5B would be absent.
    command("record");
    // 15 04 00 00 00 17: read input registers 0..22, record 1.
    line().send("15 04 00 00 00 17 B3 10");
    // 23 registers are 46 data bytes (2E); with station, function and byte count before them and
    // two CRC bytes behind, that makes 3 + 46 + 2 = 51.
    const QByteArray reply = line().receive(51, 500);
    ASSERT_EQ(reply.size(), 51);
    EXPECT_EQ(reply.left(4), Hex("15 04 2E 5B"));
    // The record holds the time it was stored, so the CRC can't be compared with fixed bytes and
    // is computed from the reply instead.
    EXPECT_TRUE(HasValidCrc(reply));
}

TEST_F(SimLineTest, SilentModeAnswersNothingUntilNormal) {
    command("silent");
    line().send(kReadStation);
    EXPECT_EQ(line().receiveFor(300), QByteArray());
    command("normal");
    line().send(kReadStation);
    EXPECT_EQ(line().receive(7, 500), Hex(kStationReply));
}

TEST_F(SimLineTest, SpoilFaultsOnlyTheRequestsItCountsThenAnswersNormally) {
    // The first number is how many requests pass, the second how many are then spoiled: request 1
    // is answered, 2 and 3 are not, and 4 is answered again without a further command.
    command("spoil silent 1 2");
    const QByteArray right = Hex(kStationReply);
    line().send(kReadStation);
    EXPECT_EQ(line().receive(7, 500), right) << "the first request is let pass";
    for (int spoiled = 0; spoiled < 2; ++spoiled) {
        line().send(kReadStation);
        EXPECT_EQ(line().receiveFor(300), QByteArray()) << "spoiled request " << spoiled;
    }
    line().send(kReadStation);
    EXPECT_EQ(line().receive(7, 500), right) << "and then the lasting mode again";
}

TEST_F(SimLineTest, LateModeAnswersAfterTheDelay) {
    command("late 700");
    line().send(kReadStation);
    // The two waits make one window: silence until 500 ms, then up to 600 ms more, so a reply due
    // at 700 ms comes about 200 ms into the second wait with some 400 ms to spare.
    EXPECT_EQ(line().receiveFor(500), QByteArray()) << "nothing within the program's wait";
    EXPECT_EQ(line().receive(7, 600), Hex(kStationReply));
}

TEST_F(SimLineTest, BadCrcModeChangesTheLastCrcByteOnly) {
    command("badcrc");
    line().send(kReadStation);
    const QByteArray reply = line().receive(7, 500);
    const QByteArray right = Hex(kStationReply);
    // Must be fatal: back() below needs a reply that is not empty.
    ASSERT_EQ(reply.size(), right.size());
    EXPECT_EQ(reply.chopped(1), right.chopped(1));
    EXPECT_NE(reply.back(), right.back());
}

// With no number the code is 4. The refused write is then checked by reading the register back, as
// an exception reply alone would not show that the value was left as it was.
TEST_F(SimLineTest, ExceptionModeAnswersEveryRequestWithTheCodeAndDoesNothing) {
    command("exception");
    line().send(kReadStation);
    // 15 83 04: exception to function 3, code 4 (slave device failure).
    EXPECT_EQ(line().receive(5, 500), Hex("15 83 04 00 F7"));
    command("exception 6");
    // 15 06 00 74 00 00: write the record interval 0; 15 86 06: refused, code 6 (busy).
    line().send("15 06 00 74 00 00 CA C4");
    EXPECT_EQ(line().receive(5, 500), Hex("15 86 06 82 66"));
    // Needed before the read, which would otherwise get the exception too.
    command("normal");
    // 15 03 00 74 00 01: read the record interval; still 59 (00 3B).
    line().send("15 03 00 74 00 01 C7 04");
    EXPECT_EQ(line().receive(7, 500), Hex("15 03 02 00 3B C9 94"));
}

TEST_F(SimLineTest, GarbageModeSendsSevenBytesThatAreNoFrame) {
    command("garbage");
    line().send(kReadStation);
    // Asks for one byte more than expected, so that a reply longer than 7 bytes would show. Seven
    // is also the length of the right reply, so the length alone does not give the garbage away.
    const QByteArray reply = line().receive(8, 300);
    EXPECT_EQ(reply.size(), 7);
    EXPECT_FALSE(HasValidCrc(reply));
}

// 7 / 2 gives 3 bytes, 15 03 02: the frame stops after its byte count, before any data. Waiting
// for 8 bytes would also catch the rest of the frame if it came.
TEST_F(SimLineTest, ShortModeSendsTheFirstHalfOfTheReply) {
    command("short");
    line().send(kReadStation);
    // Half of the 7-byte reply, rounded down.
    EXPECT_EQ(line().receive(8, 300), Hex(kStationReply).left(3));
}

}  // namespace
