// The simulator's commands that aim faults and show the recorder's side.

#include <SimSettingsCommand.h>

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

SimSettingsCommand Parsed(const char* line) {
    const auto parsed = SimSettingsCommand::Parse(QString::fromUtf8(line));
    EXPECT_TRUE(parsed && std::holds_alternative<SimSettingsCommand>(*parsed)) << line;
    return parsed && std::holds_alternative<SimSettingsCommand>(*parsed)
               ? std::get<SimSettingsCommand>(*parsed)
               : SimSettingsCommand{};
}

TEST(SimSettingsCommandTest, AimsAFaultAtTheNextRequestOrOneRegister) {
    const auto once = std::get<SimSettingsCommand::Aim>(Parsed("once exception 6").action).fault;
    EXPECT_TRUE(once.once);
    EXPECT_FALSE(once.reg);
    EXPECT_EQ(once.mode.kind, FaultMode::Kind::Exception);
    EXPECT_EQ(once.mode.exceptionCode, 6);
    const auto at = std::get<SimSettingsCommand::Aim>(Parsed("at 128 silent").action).fault;
    EXPECT_FALSE(at.once);
    EXPECT_EQ(at.reg, 128);
    EXPECT_EQ(at.mode.kind, FaultMode::Kind::Silent);
}

struct Hit {
    const char* frame;
    bool hits;
};

TEST(SimSettingsCommandTest, RegisterFaultHitsTheRequestsThatTouchTheRegister) {
    AimedFault fault;
    fault.reg = 128;
    const Hit cases[] = {
        {"02 06 00 80 07 12", true},           // write 0080
        {"02 06 00 81 20 26", false},          // write 0081
        {"02 03 00 7E 00 04", true},           // read 007E..0081
        {"02 03 00 75 00 04", false},          // read 0075..0078
        {"02 10 00 80 00 01 02 00 00", true},  // write 1 register at 0080
        {"02 05 00 80 FF 00", false},          // a coil, not a register
    };
    for (const Hit& hit : cases)
        EXPECT_EQ(fault.hits(Hex(hit.frame)), hit.hits) << hit.frame;
}

TEST(SimSettingsCommandTest, ShowsOnlyWhatTheRecorderHas) {
    const auto show = std::get<SimSettingsCommand::Show>(Parsed("show committed 130").action);
    EXPECT_EQ(show.what, SimSettingsCommand::Show::What::Committed);
    EXPECT_EQ(show.number, 130);
    for (const char* bad : {"show", "show committed 10", "show coil 9", "show clock 1",
                            "show register x", "at 128", "once", "once record", "at x silent"}) {
        const auto parsed = SimSettingsCommand::Parse(QString::fromUtf8(bad));
        ASSERT_TRUE(parsed) << bad;
        EXPECT_TRUE(std::holds_alternative<QString>(*parsed)) << bad;
    }
    EXPECT_FALSE(SimSettingsCommand::Parse(QStringLiteral("silent")))
        << "left to the mode commands";
}

}  // namespace
