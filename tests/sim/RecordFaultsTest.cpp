// Faults aimed at one record, as the simulator's command line sets them.
#include <Frames.h>
#include <RecordFaults.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// station 2, function 4, 23 registers from the record's first register
QByteArray RecordRead(int number, int registers = 23) {
    // With 23 registers, record 5 starts at 4 * 23 = 92.
    return BuildRequestFrame(2, 4, std::uint16_t((number - 1) * registers),
                             std::uint16_t(registers));
}

// Parse returns a QString for a refusal, or an optional that is empty for "off". An aim is there
// only when both layers hold something, hence the double check. The words are split at single
// spaces.
RecordFaults::Aim Parsed(const QString& words) {
    const auto parsed = RecordFaults::Parse(words.split(QLatin1Char(' ')));
    const auto* aim = std::get_if<std::optional<RecordFaults::Aim>>(&parsed);
    EXPECT_TRUE(aim && *aim) << words.toStdString();
    return aim && *aim ? **aim : RecordFaults::Aim{};
}

// strike() returns nothing for a request that goes through. The read of record 4 must not use up
// one of the two tries meant for record 5.
TEST(RecordFaults, StrikeOnlyTheAimedRecordForItsTries) {
    RecordFaults faults;
    faults.aim(Parsed("5 badcrc 2"));
    EXPECT_EQ(faults.strike(RecordRead(4)), std::nullopt);
    EXPECT_EQ(faults.strike(RecordRead(5)), RecordFaults::Kind::BadCrc);
    EXPECT_EQ(faults.strike(RecordRead(5)), RecordFaults::Kind::BadCrc);
    EXPECT_EQ(faults.strike(RecordRead(5)), std::nullopt) << "two tries only";
    // 02 03 00 5C 00 17: the same registers read as holding registers are no record read
    faults.aim(Parsed("5 silent"));
    EXPECT_EQ(faults.strike(BuildRequestFrame(2, 3, 92, 23)), std::nullopt);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(faults.strike(RecordRead(5)), RecordFaults::Kind::Silent);
    faults.clear();
    EXPECT_EQ(faults.strike(RecordRead(5)), std::nullopt);
}

// The request's own length sets the record size: start 38 with 19 registers is record 3, while
// start 40 is no multiple of 23.
TEST(RecordFaults, RecordsAreAsLongAsTheReadAsks) {
    RecordFaults faults;
    faults.aim(Parsed("3 silent"));
    EXPECT_EQ(faults.strike(RecordRead(3, 19)), RecordFaults::Kind::Silent);  // 16 values
    EXPECT_EQ(faults.strike(BuildRequestFrame(2, 4, 40, 23)), std::nullopt) << "not a record start";
}

TEST(RecordFaults, ParseRefusesWhatIsNoFault) {
    for (const char* words : {"0 badcrc", "2850 silent", "5 late", "5", "5 badcrc 0", "x badcrc"}) {
        const auto parsed = RecordFaults::Parse(QString::fromLatin1(words).split(QLatin1Char(' ')));
        EXPECT_TRUE(std::holds_alternative<QString>(parsed)) << words;
    }
    // "off" is no refusal: it parses well and yields an empty optional, which sets it apart from
    // the error text of the lines above.
    const auto off = RecordFaults::Parse({QStringLiteral("off")});
    ASSERT_TRUE(std::holds_alternative<std::optional<RecordFaults::Aim>>(off));
    EXPECT_FALSE(std::get<std::optional<RecordFaults::Aim>>(off).has_value());
}

}  // namespace
