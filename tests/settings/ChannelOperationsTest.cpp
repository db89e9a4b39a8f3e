/*
 * Runs the channel settings operations (one parameter, a group of twenty, all 101 boxes) against a
 * recorder in memory and checks both what they report and what went over the line. Requests pass
 * from the engine through the fake port to FakeRecorder::answer, and the tests then inspect the
 * recorder's registers and coils. Cases that need silence, a wrong echo or a lost port arrange
 * this on the port before the operation or from inside an observer callback. The stop flags are
 * raised in those callbacks too, because an operation returns only once it is over.
 */
#include "ChannelOperations.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "ReplyTexts.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = CheckedReply::Kind;

class Operations : public ::testing::Test, public EngineOnAFakePort {
public:
    FakeRecorder recorder{port};

    void SetUp() override { port.forceOpen(); }

    // The start register of every request sent with the function given.
    std::vector<int> startsSent(int function) const {
        std::vector<int> starts;
        for (const QByteArray& frame : port.sent()) {
            if (frame[1] == function) {
                // Bytes 2 and 3 hold the register, high byte first. The casts keep a byte such as
                // 0x82 from being sign-extended: 00 82 must give 130, not a negative number.
                starts.push_back(std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]));
            }
        }
        return starts;
    }
};

// How the recorder answers one request of an operation, and what the outcome must say.
struct ReplyCase {
    // Also becomes the name of the generated test, so it must be unique in its list and hold only
    // letters, digits or underscores.
    const char* what;
    std::function<void(Operations&)> arrange;
    // False just for the closed port. Silence counts as sent, so the two share Kind::NoReply and
    // only this flag and the text tell them apart.
    bool sent;
    Kind kind;
    int exceptionCode;
    const char* why;
};

void Silent(Operations& t) {
    t.port.silent();
}
void Closed(Operations& t) {
    t.port.close();
}

class OneWrite : public Operations, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(OneWrite, SaysWhatCameOfTheRequest) {
    GetParam().arrange(*this);
    // Station 2, box 3, value 7 goes out as 02 06 00 1B 00 07 plus CRC, since box 3 lies at 24 + 3
    // = 27 = 0x1B.
    const RequestOutcome outcome = WriteParameter(engine, 2, 3, 7);
    EXPECT_EQ(outcome.address, 27) << "box 3 is register 27";
    EXPECT_EQ(outcome.sent, GetParam().sent);
    EXPECT_EQ(outcome.checked.kind, GetParam().kind);
    EXPECT_EQ(outcome.checked.exceptionCode, GetParam().exceptionCode);
    EXPECT_EQ(outcome.ok(), GetParam().kind == Kind::Echo && GetParam().sent);
    EXPECT_EQ(ReasonText(outcome), QString::fromUtf8(GetParam().why));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneWrite,
    ::testing::Values(ReplyCase{"Echo", [](Operations&) {}, true, Kind::Echo, 0, ""},
                      ReplyCase{"Silence", Silent, true, Kind::NoReply, 0, "没有应答"},
                      ReplyCase{"Exception", [](Operations& t) { t.recorder.refuseWritesTo = 27; },
                                true, Kind::Exception, 4, "异常应答（代码 4）"},
                      // 02 06 00 1B 00 08: register 27 := 8, not the 7 written
                      ReplyCase{
                          "WrongEcho",
                          [](Operations& t) { t.port.replyWith(WithCrc(Hex("0206001B0008"))); },
                          true, Kind::WrongEcho, 0, "写入的回送与请求不同"},
                      ReplyCase{"PortClosed", Closed, false, Kind::NoReply, 0, "端口未打开"}),
    [](const auto& info) { return std::string(info.param.what); });

class GroupRead : public Operations, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(GroupRead, GivesTheRegistersOnlyFromAWholeReply) {
    // Group 2 starts at 24 + 2 * 20 = 64 = 0x40, so its rows hold 100 to 119. They are filled in
    // for the failing cases as well, so that empty values there come from the reply and not from
    // an empty recorder.
    for (int k = 0; k < kGroupSize; ++k)
        recorder.registers[std::uint16_t(0x40 + k)] = std::uint16_t(100 + k);
    GetParam().arrange(*this);
    const RegistersRead read = ReadGroup(engine, 2, 2);
    EXPECT_EQ(read.request.address, 0x40);
    EXPECT_EQ(read.request.sent, GetParam().sent);
    EXPECT_EQ(read.request.checked.kind, GetParam().kind);
    EXPECT_EQ(read.request.checked.exceptionCode, GetParam().exceptionCode);
    EXPECT_EQ(ReasonText(read.request), QString::fromUtf8(GetParam().why));
    if (GetParam().kind == Kind::Registers) {
        ASSERT_EQ(read.values.size(), std::size_t(kGroupSize));
        EXPECT_EQ(read.values.front(), 100);
        EXPECT_EQ(read.values.back(), 119);
    } else {
        EXPECT_TRUE(read.values.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRead,
    ::testing::Values(ReplyCase{"Registers", [](Operations&) {}, true, Kind::Registers, 0, ""},
                      ReplyCase{"Silence", Silent, true, Kind::NoReply, 0, "没有应答"},
                      // 02 83 02: exception 2, no such register
                      ReplyCase{"Exception",
                                [](Operations& t) { t.port.replyWith(WithCrc(Hex("028302"))); },
                                true, Kind::Exception, 2, "异常应答（代码 2）"},
                      // 02 03 02 00 05: one register where 20 were asked
                      ReplyCase{"WrongCount",
                                [](Operations& t) { t.port.replyWith(WithCrc(Hex("0203020005"))); },
                                true, Kind::WrongCount, 0, "字节数与请求的寄存器数不符"},
                      ReplyCase{"PortClosed", Closed, false, Kind::NoReply, 0, "端口未打开"}),
    [](const auto& info) { return std::string(info.param.what); });

GroupValues Counting(int from) {
    GroupValues values{};
    for (int k = 0; k < kGroupSize; ++k)
        values[std::size_t(k)] = std::uint16_t(from + k);
    return values;
}

// Sets the flag when row k is about to go out, as Esc during the write does.
struct StopAtRow : GroupWriteObserver {
    // Zero-based row whose announcement raises the flag; -1 matches none, and the observer then
    // only lists the rows.
    int row;
    bool stop = false;
    std::vector<int> rows;
    explicit StopAtRow(int row) : row(row) {}
    void writingRow(int k) override {
        rows.push_back(k);
        // The callback comes before row k is sent, yet that row still goes out: the flag holds
        // back only the rows after it.
        if (k == row) stop = true;
    }
};

// Group 4 starts at 0x82, so the values 1 to 20 end at 0x82 + 19 = 0x95. The final true asks for
// the update coil after the rows.
TEST_F(Operations, GroupWriteWithUpdateWritesTwentyRowsThenItsCoil) {
    StopAtRow observer(-1);
    const GroupWriteReport report =
        WriteGroup(engine, 2, 4, Counting(1), &observer.stop, &observer, true);
    EXPECT_TRUE(report.complete());
    EXPECT_FALSE(report.stopped);
    EXPECT_FALSE(report.lineLost);
    EXPECT_TRUE(report.unconfirmed().empty());
    ASSERT_TRUE(report.update);
    EXPECT_TRUE(report.update->ok());
    EXPECT_EQ(report.firstFailure(), nullptr);
    EXPECT_EQ(observer.rows.size(), std::size_t(kGroupSize));
    EXPECT_EQ(recorder.registers[0x82], 1);
    EXPECT_EQ(recorder.registers[0x95], 20);
    EXPECT_EQ(recorder.coils, std::vector<int>{6}) << "the data lengths' coil";
}

TEST_F(Operations, GroupWriteStopsBeforeTheRowAfterTheFlagAndSendsNoUpdate) {
    // The flag set while row 6 goes out keeps row 7 on back.
    StopAtRow observer(5);
    const GroupWriteReport report =
        WriteGroup(engine, 2, 1, Counting(1), &observer.stop, &observer, true);
    EXPECT_EQ(report.written, 6);
    EXPECT_TRUE(report.stopped);
    EXPECT_FALSE(report.update);
    // Group 1 starts at 24 + 20 = 44, and rows 0 to 5 make the six writes 44 to 49.
    EXPECT_EQ(startsSent(6), (std::vector<int>{44, 45, 46, 47, 48, 49}));
    EXPECT_TRUE(recorder.coils.empty());
}

TEST_F(Operations, GroupWriteWithAnUnconfirmedRowWritesTheRestButCommitsNothing) {
    // Row 3 of group 0 is refused, and unconfirmed() names it 4 because it counts rows from one.
    // complete() is still true: it tells that every row went out, not that each was echoed, so a
    // caller has to look at unconfirmed() or firstFailure() as well.
    recorder.refuseWritesTo = 0x18 + 3;
    const GroupWriteReport report = WriteGroup(engine, 2, 0, Counting(1), nullptr, nullptr, true);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.unconfirmed(), std::vector<int>{4});
    ASSERT_NE(report.firstFailure(), nullptr);
    EXPECT_EQ(report.firstFailure()->address, 0x1B);
    EXPECT_EQ(report.firstFailure()->checked.exceptionCode, 4);
    EXPECT_FALSE(report.update);
    EXPECT_TRUE(recorder.coils.empty());
}

TEST_F(Operations, GroupWriteOnAPortThatVanishesSaysFromWhichRowNothingWent) {
    struct Vanish : GroupWriteObserver {
        FakeSerialPort& port;
        explicit Vanish(FakeSerialPort& port) : port(port) {}
        void writingRow(int k) override {
            // The port goes away as row 3 is announced, before its frame leaves, so rows 0 to 2
            // make written 3. The loss shows in lineLost and not in stopped, which stands for a
            // raised flag.
            if (k == 3) port.vanish();
        }
    } observer(port);
    const GroupWriteReport report = WriteGroup(engine, 2, 3, Counting(1), nullptr, &observer);
    EXPECT_EQ(report.written, 3);
    EXPECT_TRUE(report.lineLost);
    EXPECT_FALSE(report.stopped);
}

// One distinct value per box, 1000 to 1100, so that a value landing in the wrong box fails the
// comparison.
ParameterValues Numbered() {
    ParameterValues values{};
    for (int i = 0; i < kChannelBoxCount; ++i)
        values[std::size_t(i)] = std::uint16_t(1000 + i);
    return values;
}

struct Progress : ParametersObserver {
    std::vector<int> done;
    // Count of finished boxes at which the flag is raised; -1 is never reached because the counts
    // start at 0.
    int stopAt = -1;
    bool stop = false;
    void progress(int d, int total) override {
        EXPECT_EQ(total, kChannelBoxCount);
        done.push_back(d);
        if (d == stopAt) stop = true;
    }
};

// Boxes 0 to 79 go in four reads of 20, box 80 alone at 0x68 and boxes 81 to 100 from 0x82,
// because registers 104 and 130 do not adjoin. Progress starts with 0 and then gives the running
// total after each part, hence seven entries for six requests.
TEST_F(Operations, AllParametersReadInBoxOrderInSixRequests) {
    for (int i = 0; i < kChannelBoxCount; ++i)
        recorder.registers[ChannelRegister(i)] = std::uint16_t(1000 + i);
    Progress progress;
    const ParametersRead read = ReadAllParameters(engine, 2, nullptr, &progress);
    EXPECT_TRUE(read.complete());
    EXPECT_FALSE(read.failure);
    EXPECT_EQ(read.values, Numbered());
    EXPECT_EQ(startsSent(3), (std::vector<int>{0x18, 0x2C, 0x40, 0x54, 0x68, 0x82}));
    EXPECT_EQ(progress.done, (std::vector<int>{0, 20, 40, 60, 80, 81, 101}));
}

TEST_F(Operations, AllParametersReadEndsAtThePartWithoutAWholeReply) {
    port.setResponder([this](const QByteArray& frame) {
        // Byte 3 is the low byte of the start register and picks out the third read; an empty list
        // of arrivals means no answer. The two parts before it stay counted, 2 * 20 = 40.
        if (frame[3] == 0x40) return std::vector<FakeSerialPort::Arrival>{};
        return recorder.answer(frame);
    });
    const ParametersRead read = ReadAllParameters(engine, 2);
    EXPECT_EQ(read.read, 40);
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure->address, 0x40);
    EXPECT_EQ(read.failure->checked.kind, Kind::NoReply);
    EXPECT_EQ(startsSent(3), (std::vector<int>{0x18, 0x2C, 0x40}));
}

TEST_F(Operations, AllParametersReadStopsBeforeTheNextPart) {
    Progress progress;
    progress.stopAt = 20;
    const ParametersRead read = ReadAllParameters(engine, 2, &progress.stop, &progress);
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(read.read, 20);
    EXPECT_EQ(port.sent().size(), 1u);
}

TEST_F(Operations, AllParametersWrittenToOneRecorderAreWhatAnotherOneRead) {
    // Read from one recorder, written to another: the two then hold the same parameters.
    for (int i = 0; i < kChannelBoxCount; ++i)
        recorder.registers[ChannelRegister(i)] = std::uint16_t(1000 + i);
    const ParametersRead read = ReadAllParameters(engine, 2);
    ASSERT_TRUE(read.complete());

    FakeSerialPort otherPort{clock};
    FakeRecorder other{otherPort};
    TransactionEngine otherEngine{otherPort, clock};
    otherPort.forceOpen();
    Progress progress;
    const ParametersWrite write =
        WriteAllParameters(otherEngine, 2, read.values, nullptr, &progress);
    EXPECT_TRUE(write.complete());
    EXPECT_FALSE(write.failure);
    for (int i = 0; i < kChannelBoxCount; ++i)
        EXPECT_EQ(other.registers[ChannelRegister(i)], 1000 + i) << "box " << i;
    // Each part is taken up by its own coil once its rows are in: 0, 1, 2, 4, then box 80's 5,
    // then the data lengths' 6.
    EXPECT_EQ(other.coils, (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(progress.done.front(), 0);
    EXPECT_EQ(progress.done.back(), kChannelBoxCount);
}

TEST_F(Operations, AllParametersWriteEndsAtTheFirstRefusedRowBeforeItsGroupsCoil) {
    // Box 25 is row 5 of group 1, register 49. Boxes 20 to 24 are echoed before it, yet written
    // stays 20: it counts the boxes of parts whose coil has been switched, so those five rows sit
    // in the recorder without having been taken up.
    recorder.refuseWritesTo = ChannelRegister(25);
    const ParametersWrite write = WriteAllParameters(engine, 2, Numbered());
    EXPECT_EQ(write.written, 20);
    ASSERT_TRUE(write.failure);
    EXPECT_EQ(write.failure->address, ChannelRegister(25));
    EXPECT_EQ(write.failure->checked.kind, Kind::Exception);
    EXPECT_EQ(recorder.coils, std::vector<int>{0}) << "group 1 is not taken up";
    EXPECT_TRUE(startsSent(6).back() < ChannelRegister(40)) << "group 2 is not written";
}

TEST_F(Operations, AllParametersWriteStopsBetweenRows) {
    Progress progress;
    // Thirty boxes are done when the flag goes up and one more row still goes out: 20 rows of
    // group 0 and 11 of group 1 make 31. Group 1 has had no coil, so written remains 20.
    progress.stopAt = 30;
    const ParametersWrite write =
        WriteAllParameters(engine, 2, Numbered(), &progress.stop, &progress);
    EXPECT_TRUE(write.stopped);
    EXPECT_FALSE(write.failure);
    EXPECT_EQ(write.written, 20);
    EXPECT_EQ(startsSent(6).size(), 31u) << "the row under way is finished";
    EXPECT_EQ(recorder.coils, std::vector<int>{0});
}

TEST_F(Operations, AllParametersWriteOnAClosedPortNamesTheFirstRow) {
    port.close();
    const ParametersWrite write = WriteAllParameters(engine, 2, Numbered());
    // A request that could not be sent is a failure too; it carries the register of box 0, 24,
    // with sent false.
    ASSERT_TRUE(write.failure);
    EXPECT_FALSE(write.failure->sent);
    EXPECT_EQ(write.failure->address, ChannelRegister(0));
    EXPECT_TRUE(port.sent().empty());
}

}  // namespace
