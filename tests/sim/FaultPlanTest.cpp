// The simulator's one fault language: what a fault aims at, how it counts, and the older
// commands read as spellings of it.
#include "Hex.h"

#include <FaultPlan.h>
#include <Frames.h>
#include <SimCommand.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// station 2, function 4, 23 registers from the record's first register
QByteArray RecordRead(int number, int registers = 23) {
    // Records lie back to back, so the start address follows from the number: record 5 of 23
    // registers starts at 4 * 23 = 92 (005C).
    return BuildRequestFrame(2, 4, std::uint16_t((number - 1) * registers),
                             std::uint16_t(registers));
}

// 02 03 00 18 00 01: station 2, read register 24
const QByteArray kReadSensorType = Hex("02 03 00 18 00 01");

// Parse returns either a command or a QString with the reason for refusal. A line that is refused,
// or is some other command, fails the test here with that reason, and the caller goes on with a
// default AddFault instead of reading an absent value.
SimCommand::AddFault Added(const char* line) {
    const auto parsed = SimCommand::Parse(QString::fromUtf8(line));
    const auto* command = std::get_if<SimCommand>(&parsed);
    const auto* add = command ? std::get_if<SimCommand::AddFault>(&command->action) : nullptr;
    EXPECT_TRUE(add) << line << ": "
                     << (command ? "another command" : std::get<QString>(parsed).toStdString());
    return add ? *add : SimCommand::AddFault{};
}

Fault Parsed(const char* line) {
    return Added(line).fault;
}

// Striking changes the plan: a matching request uses up a fault's "after" and "times" counts. The
// order and number of these calls in a test are therefore part of what it checks.
FaultMode::Kind Struck(FaultPlan& plan, const QByteArray& request) {
    return plan.strike(request).kind;
}

// "once" gives a count of 1 and aims at any request, while "at 128" gives no count, so the fault
// lasts and is tied to register 128.
TEST(FaultLanguage, AimsAFaultAtTheNextRequestOrOneRegister) {
    const Fault once = Parsed("once exception 6");
    EXPECT_EQ(once.times, 1);
    EXPECT_EQ(once.aim.kind, FaultAim::Kind::Any);
    EXPECT_EQ(once.mode.kind, FaultMode::Kind::Exception);
    EXPECT_EQ(once.mode.exceptionCode, 6);
    const Fault at = Parsed("at 128 silent");
    EXPECT_TRUE(at.lasts());
    EXPECT_EQ(at.aim, (FaultAim{FaultAim::Kind::Register, 128}));
    EXPECT_EQ(at.mode.kind, FaultMode::Kind::Silent);
}

// Two command lines that must parse to the same fault.
struct Spelling {
    const char* old;
    const char* fault;
};

// The older forms give their numbers by position, each in its own order: in "spoil silent 1 2" the
// requests let pass come before the tries, in "late 400 4" the delay comes before the function,
// and in "recordfault 4 badcrc 1" the record comes before the mode.
TEST(FaultLanguage, OlderCommandsAreSpellingsOfOneFault) {
    const Spelling cases[] = {
        {"once exception 6", "fault exception 6 times 1"},
        {"at 128 late 900", "fault late 900 on register 128"},
        {"spoil silent 1 2", "fault silent after 1 times 2"},
        {"recordfault 4 badcrc 1", "fault badcrc on record 4 times 1"},
        {"recordfault 2 silent", "fault silent on record 2"},
        {"late 400 4", "fault late 400 on function 4"},
        {"exception 6", "fault exception 6"},
    };
    // Compared field by field, so that a failure shows which part of the spelling was read
    // differently.
    for (const Spelling& s : cases) {
        const Fault old = Parsed(s.old);
        const Fault one = Parsed(s.fault);
        EXPECT_EQ(old.aim, one.aim) << s.old;
        EXPECT_EQ(old.mode.kind, one.mode.kind) << s.old;
        EXPECT_EQ(old.mode.lateMs, one.mode.lateMs) << s.old;
        EXPECT_EQ(old.mode.exceptionCode, one.mode.exceptionCode) << s.old;
        EXPECT_EQ(old.after, one.after) << s.old;
        EXPECT_EQ(old.times, one.times) << s.old;
    }
    // The flag belongs to the AddFault command and not to the Fault inside it, so these two lines
    // need Added() where the others use Parsed().
    EXPECT_TRUE(Added("silent").replacesAll) << "a bare mode is the one lasting mode";
    EXPECT_FALSE(Added("fault silent").replacesAll);
}

// A refusal is the QString alternative of the result. The lines cover missing words, unknown
// modes, repeated clauses and numbers just outside their range: record 0 and 2850 lie on either
// side of 1 to 2849, register 70000 does not fit 16 bits, and a count of 0 tries would never
// strike.
TEST(FaultLanguage, RefusesWhatIsNoFault) {
    for (const char* bad : {"fault",
                            "fault normal",
                            "fault loud",
                            "fault silent on",
                            "fault silent on nothing",
                            "fault silent on register",
                            "fault silent on register 70000",
                            "fault silent on record 0",
                            "fault silent on record 2850",
                            "fault silent on function 128",
                            "fault silent on coil",
                            "fault silent times 0",
                            "fault silent after",
                            "fault silent after 1 after 2",
                            "fault badcrc 3",
                            "fault late soon",
                            "fault exception 12",
                            "fault off loud",
                            "at 128",
                            "once",
                            "once record",
                            "at x silent",
                            "spoil silent 1 0",
                            "recordfault 0 badcrc",
                            "recordfault 2850 silent",
                            "recordfault 5 late",
                            "recordfault 5",
                            "recordfault 5 badcrc 0",
                            "recordfault x badcrc",
                            "set 116 1 station 0"}) {
        EXPECT_TRUE(std::holds_alternative<QString>(SimCommand::Parse(QString::fromUtf8(bad))))
            << bad;
    }
}

struct Hit {
    const char* frame;
    bool read;   // a fault on the register
    bool write;  // a fault on writes of it
};

// A Register aim matches reads and writes that cover the register, a Write aim just the writes.
// For register 128 (0080), a read of 4 from 007E covers 126 to 129 and is hit, while a read of 4
// from 0075 ends at 120 and is not. The function code matters too, since coils and input registers
// use the same numbers for other things.
TEST(FaultLanguage, RegisterFaultHitsTheRequestsThatTouchTheRegister) {
    const FaultAim reg{FaultAim::Kind::Register, 128};
    const FaultAim write{FaultAim::Kind::Write, 128};
    const Hit cases[] = {
        {"02 06 00 80 07 12", true, true},           // write 0080
        {"02 06 00 81 20 26", false, false},         // write 0081
        {"02 03 00 7E 00 04", true, false},          // read 007E..0081
        {"02 03 00 75 00 04", false, false},         // read 0075..0078
        {"02 10 00 80 00 01 02 00 00", true, true},  // write 1 register at 0080
        {"02 05 00 80 FF 00", false, false},         // a coil, not a register
        {"02 04 00 80 00 01", false, false},         // the record memory, another table
    };
    for (const Hit& hit : cases) {
        EXPECT_EQ(reg.hits(Hex(hit.frame)), hit.read) << hit.frame;
        EXPECT_EQ(write.hits(Hex(hit.frame)), hit.write) << hit.frame;
    }
}

// The first two requests differ from the aim in one respect each: another coil, then a register
// with the same number. Neither may use up the single try, or the third request would come back
// Normal.
TEST(FaultLanguage, CoilFaultStrikesOnlyTheSwitchingOfThatCoil) {
    FaultPlan plan;
    plan.add(Parsed("fault exception 4 on coil 1 times 1"));
    // 02 05 00 00 FF 00: switch coil 0 on; 02 06 00 01 00 07: write register 1
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 5, 0, 0xFF00)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 6, 1, 7)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 5, 1, 0xFF00)), FaultMode::Kind::Exception);
    EXPECT_TRUE(plan.empty());
    plan.add(Parsed("fault badcrc on coil 6"));
    // Clearing by kind removes the lasting coil fault, so the same switching of coil 6 that it
    // aimed at goes through.
    plan.clear(FaultAim::Kind::Coil);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 5, 6, 0xFF00)), FaultMode::Kind::Normal);
}

// Covers a record fault with a count and one without. The first is spent after two matching reads,
// and the read of record 4 before them does not count as a try.
TEST(FaultLanguage, RecordFaultStrikesOnlyTheAimedRecordForItsTries) {
    FaultPlan plan;
    plan.add(Parsed("recordfault 5 badcrc 2"));
    EXPECT_EQ(Struck(plan, RecordRead(4)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, RecordRead(5)), FaultMode::Kind::BadCrc);
    EXPECT_EQ(Struck(plan, RecordRead(5)), FaultMode::Kind::BadCrc);
    EXPECT_EQ(Struck(plan, RecordRead(5)), FaultMode::Kind::Normal) << "two tries only";
    // 02 03 00 5C 00 17: the same registers read as holding registers are no record read
    plan.add(Parsed("recordfault 5 silent"));
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 3, 92, 23)), FaultMode::Kind::Normal);
    // Given without a count, the fault is still there after five strikes and has to be cleared.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Struck(plan, RecordRead(5)), FaultMode::Kind::Silent);
    plan.clear(FaultAim::Kind::Record);
    EXPECT_EQ(Struck(plan, RecordRead(5)), FaultMode::Kind::Normal);
}

// The record number is worked out from the request itself, as start / count + 1. A read of 19
// registers from 38 is record 3, although with 23 registers record 3 would start at 46. A start of
// 40 is no multiple of 23, so that read belongs to no record.
TEST(FaultLanguage, RecordsAreAsLongAsTheReadAsks) {
    FaultPlan plan;
    plan.add(Parsed("recordfault 3 silent"));
    EXPECT_EQ(Struck(plan, RecordRead(3, 19)), FaultMode::Kind::Silent);  // 16 values
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 4, 40, 23)), FaultMode::Kind::Normal)
        << "not a record start";
}

// Both faults aim at any request, and the counted one goes first while it is due. Request 1 is let
// pass by "after 1" and so falls to the lasting Late, requests 2 and 3 get BadCrc, and request 4
// is Late again because the counted fault is spent.
TEST(FaultLanguage, ACountedFaultOverALastingOneSpoilsItsRequestsAndLetsTheLastingOneHold) {
    FaultPlan plan;
    plan.add(Parsed("fault late 700"));
    plan.add(Parsed("fault badcrc after 1 times 2"));
    const FaultMode::Kind seen[] = {FaultMode::Kind::Late, FaultMode::Kind::BadCrc,
                                    FaultMode::Kind::BadCrc, FaultMode::Kind::Late};
    for (const FaultMode::Kind kind : seen)
        EXPECT_EQ(Struck(plan, kReadSensorType), kind);
    // Two lasting faults with the same aim do not stack: Short takes the place of Late.
    plan.add(Parsed("fault short"));
    EXPECT_EQ(Struck(plan, kReadSensorType), FaultMode::Kind::Short)
        << "a lasting fault on the same requests replaces the earlier one";
    plan.clear();
    EXPECT_TRUE(plan.empty());
}

// The "after" count goes down on writes to register 50 alone. The read of 44 to 63 covers that
// register but is no write, and the write to 51 has another target, so both leave the count as it
// is and the second write to 50 is the one struck.
TEST(FaultLanguage, AFaultLetsPassOnlyTheRequestsItAimsAt) {
    FaultPlan plan;
    plan.add(Parsed("fault exception 4 on write 50 after 1 times 1"));
    // 02 06 00 32 00 07: write 7 to register 50, let pass; 02 03 00 2C 00 14: read 44..63
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 6, 50, 7)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 3, 44, 20)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 6, 51, 7)), FaultMode::Kind::Normal);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 6, 50, 7)), FaultMode::Kind::Exception);
    EXPECT_EQ(Struck(plan, BuildRequestFrame(2, 6, 50, 7)), FaultMode::Kind::Normal);
    EXPECT_TRUE(plan.empty()) << "a fault used up is dropped";
}

}  // namespace
