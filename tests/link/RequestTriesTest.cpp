/*
 * Checks the loop that repeats a request until its outcome is accepted, three tries are used up, a
 * flag forbids another try or the port is gone. The fake port answers from a list, one entry a
 * try, and the result tells how the loop ended and after how many tries.
 */
#include "EngineOn.h"
#include "Frames.h"
#include "Hex.h"
#include "RequestTries.h"

#include <gtest/gtest.h>

namespace {

// 02 03 00 79 00 01: station 2, read the record count; 02 03 02 00 05: it is 5.
const ReadHoldingRegisters kCount(2, 0x79, 1);
const QByteArray kAnswer = WithCrc(Hex("0203020005"));

struct TryCase {
    const char* name;
    std::vector<QByteArray> replies;  // one a try; empty: silent
    bool closeOnFirstTry;
    bool keepTrying;
    Tried::End end;
    int tries;
    int sent;
};

class AskedAgain : public ::testing::TestWithParam<TryCase>, public EngineOnAFakePort {};

TEST_P(AskedAgain, UntilTakenOrTheLineIsGoneAtMostThreeTimes) {
    const TryCase& c = GetParam();
    port.forceOpen();
    std::size_t answered = 0;
    port.setResponder([&](const QByteArray&) {
        // The counter is still 0 during the first send, so the port vanishes while that try is
        // waiting for its reply.
        if (c.closeOnFirstTry && answered == 0) clock.after(10, [&] { port.vanish(); });
        // Tries beyond the end of the list stay silent, so an empty list is a recorder that never
        // answers.
        const QByteArray reply = answered < c.replies.size() ? c.replies[answered] : QByteArray();
        ++answered;
        return reply.isEmpty() ? std::vector<FakeSerialPort::Arrival>{}
                               : std::vector<FakeSerialPort::Arrival>{{40, reply}};
    });
    // Handed over by address below. When false it prevents a repeat but not the first try, which
    // is why that row expects one frame.
    const bool keepTrying = c.keepTrying;
    Tried tried;
    engine.submit([&] {
        tried = AskUpTo(
            engine, 3, [&] { return engine.transact(kCount, TransactionSpec::plain(300)); },
            [](const RequestOutcome& outcome) { return outcome.ok(); }, &keepTrying);
    });
    EXPECT_EQ(tried.end, c.end) << c.name;
    EXPECT_EQ(tried.tries, c.tries) << c.name;
    EXPECT_EQ(int(port.sent().size()), c.sent) << c.name;
    // Acceptance here is ok() itself, so the two must agree however the loop ended.
    EXPECT_EQ(tried.taken(), tried.last.ok()) << c.name;
}

// In the second row the first try is silent and the second reply lacks its CRC, so neither is
// taken and the third try decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskedAgain,
    ::testing::Values(
        TryCase{"AnsweredAtOnce", {kAnswer}, false, true, Tried::End::Taken, 1, 1},
        TryCase{"AnsweredTheThirdTime",
                {QByteArray(), Hex("0203020005"), kAnswer},
                false,
                true,
                Tried::End::Taken,
                3,
                3},
        TryCase{"NeverAnswered", {}, false, true, Tried::End::Failed, 3, 3},
        TryCase{"NotAskedAgainWhenToldToStop", {}, false, false, Tried::End::Failed, 1, 1},
        TryCase{"ThePortGoneDuringTheFirstTry", {}, true, true, Tried::End::LineLost, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskUpTo, SendsNothingAndSaysTheLineIsGoneWhenThePortIsClosed) {
    EngineOnAFakePort link;
    // The acceptance test takes any outcome, so the closed port alone can keep this from ending as
    // taken.
    const Tried tried = AskUpTo(
        link.engine, 3, [&] { return link.engine.transact(kCount, TransactionSpec::plain(300)); },
        [](const RequestOutcome&) { return true; });
    EXPECT_EQ(tried.end, Tried::End::LineLost);
    EXPECT_EQ(tried.tries, 0);
    EXPECT_TRUE(link.port.sent().empty());
}

}  // namespace
