// The simulator's commands that show the recorder's side.

#include <SimSettingsCommand.h>

#include <gtest/gtest.h>

namespace {

// Parse has three outcomes: nothing for a line it leaves to others, a command, or a QString with
// the reason for refusing it. Anything but a command fails the test here with the line's text, and
// the empty command returned then keeps std::get from throwing.
SimSettingsCommand Parsed(const char* line) {
    const auto parsed = SimSettingsCommand::Parse(QString::fromUtf8(line));
    EXPECT_TRUE(parsed && std::holds_alternative<SimSettingsCommand>(*parsed)) << line;
    return parsed && std::holds_alternative<SimSettingsCommand>(*parsed)
               ? std::get<SimSettingsCommand>(*parsed)
               : SimSettingsCommand{};
}

TEST(SimSettingsCommandTest, ShowsOnlyWhatTheRecorderHas) {
    const auto show = Parsed("show committed 130").show;
    EXPECT_EQ(show.what, SimSettingsCommand::Show::What::Committed);
    EXPECT_EQ(show.number, 130);
    EXPECT_FALSE(show.station) << "the line's first station";
    // Each line is known as a show command but is incomplete or out of range, so the result is
    // present and holds the reason. Station 248 is one past 247, the highest Modbus station.
    for (const char* bad :
         {"show", "show committed 10", "show coil 9", "show clock 1", "show register x",
          "show register 44 station x", "show register 44 station 248"}) {
        // The ASSERT must come before the dereference, as a line left to others gives an empty
        // result.
        const auto parsed = SimSettingsCommand::Parse(QString::fromUtf8(bad));
        ASSERT_TRUE(parsed) << bad;
        EXPECT_TRUE(std::holds_alternative<QString>(*parsed)) << bad;
    }
    EXPECT_FALSE(SimSettingsCommand::Parse(QStringLiteral("silent")))
        << "left to the mode commands";
}

TEST(SimSettingsCommandTest, ShowsOneStationOfTheLine) {
    const auto show = Parsed("show register 44 station 3").show;
    EXPECT_EQ(show.what, SimSettingsCommand::Show::What::Register);
    EXPECT_EQ(show.number, 44);
    EXPECT_EQ(show.station, 3);
    EXPECT_EQ(Parsed("show clock station 21").show.station, 21);
}

}  // namespace
