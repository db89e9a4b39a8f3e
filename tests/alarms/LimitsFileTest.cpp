/*
 * Checks how alarm limits travel to and from their JSON text, and how typed limits are judged
 * before they get there. Parse and Load hand back either the limits or a list of problems, so a
 * test asserts which of the two it holds before std::get takes it out. Example() serves both the
 * written text and the save and load round trip. FileWith and Row build a text around one station
 * so that the line of a bad row is known beforehand, and the refusal cases compare that line, the
 * station, the point and the key. The last tests need no file.
 */
#include "AlarmTexts.h"
#include "LimitsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = LimitsProblem::Kind;

// Station 21 is entered before station 7, yet the text must list 7 first. Between them the three
// rows cover both limits, a high alone and a low alone, and only station 21 has a communication
// count, so an unset value of either sort is written as null.
AlarmLimits Example() {
    AlarmLimits limits;
    StationLimits& first = limits.stations[21];
    first.commsAfter = 3;
    first.points[0] = PointLimits{.low = 1000, .high = 3000, .hysteresis = 50, .delay = 3};
    // Points are stored from index 0 and written from 1, so index 11 becomes key "12", and -525
    // hundredths become -5.25. The zeros differ from unset: they must appear as 0.00 and 0.
    first.points[11] = PointLimits{.high = -525, .hysteresis = 0, .delay = 0};
    limits.stations[7].points[19] = PointLimits{.low = -1000, .hysteresis = 1, .delay = 1};
    return limits;
}

// The keys in a fixed order, stations and points ascending, one row a line.
TEST(LimitsFile, IsWrittenInAFixedOrderOneRowALine) {
    // The comparison is byte for byte, so blanks, the order of keys and the two decimals are part
    // of the format. The same bytes are then parsed, which shows that null reads back as an unset
    // limit and that nothing is lost either way.
    const QByteArray expected =
        "{\n"
        "  \"format\": \"recorder-companion limits\",\n"
        "  \"version\": 1,\n"
        "  \"stations\": [\n"
        "    {\n"
        "      \"station\": 7,\n"
        "      \"commsAfter\": null,\n"
        "      \"points\": {\n"
        "        \"20\": {\"low\": -10.00, \"high\": null, \"hysteresis\": 0.01, \"delay\": 1}\n"
        "      }\n"
        "    },\n"
        "    {\n"
        "      \"station\": 21,\n"
        "      \"commsAfter\": 3,\n"
        "      \"points\": {\n"
        "        \"1\": {\"low\": 10.00, \"high\": 30.00, \"hysteresis\": 0.50, \"delay\": 3},\n"
        "        \"12\": {\"low\": null, \"high\": -5.25, \"hysteresis\": 0.00, \"delay\": 0}\n"
        "      }\n"
        "    }\n"
        "  ]\n"
        "}\n";
    EXPECT_EQ(LimitsFile::Text(Example()), expected);
    const auto parsed = LimitsFile::Parse(expected, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(parsed));
    EXPECT_EQ(std::get<AlarmLimits>(parsed), Example());
}

// No stations is a valid state and not a problem: the list is written as an empty array, and
// parsing it gives limits without a station rather than a refusal.
TEST(LimitsFile, WithoutStationsIsAFileThatWatchesNothing) {
    const QByteArray text = LimitsFile::Text({});
    EXPECT_TRUE(text.contains("\"stations\": []"));
    const auto parsed = LimitsFile::Parse(text, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(parsed));
    EXPECT_TRUE(std::get<AlarmLimits>(parsed).stations.empty());
}

// A hand-written file: hysteresis and delay may be left out (0 and 1), a limit too.
TEST(LimitsFile, TakesAHandWrittenRowWithItsDefaults) {
    // The 25 has no decimals and still becomes 2500 hundredths. The station leaves out commsAfter
    // as well, which reads as no count and not as zero.
    const auto parsed =
        LimitsFile::Parse(R"({"format": "recorder-companion limits", "version": 1, "stations": [
            {"station": 3, "points": {"5": {"high": 25}}}]})",
                          kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(parsed));
    const AlarmLimits& limits = std::get<AlarmLimits>(parsed);
    // station() gives a pointer that is dereferenced below, so a null must end the test here.
    ASSERT_NE(limits.station(3), nullptr);
    EXPECT_FALSE(limits.station(3)->commsAfter.has_value());
    EXPECT_EQ(*limits.station(3)->point(5),
              (PointLimits{.high = 2500, .hysteresis = 0, .delay = 1}));
}

// The file around one station's rows, which start at line 7.
QByteArray FileWith(const QByteArray& stationKeys, const QByteArray& rows) {
    return "{\n"
           "  \"format\": \"recorder-companion limits\",\n"
           "  \"version\": 1,\n"
           "  \"stations\": [\n"
           "    {\n"
           "      \"station\": 21," +
           stationKeys +
           "\n"
           "      \"points\": {\n" +
           rows +
           "\n      }\n"
           "    }\n"
           "  ]\n"
           "}\n";
}

// Key and body go in unescaped, so a case can pass a JSON escape or a body that is no object. The
// row ends without a comma or line break; a caller with two rows joins them with ",\n".
QByteArray Row(const char* key, const char* body) {
    return QByteArray("        \"") + key + "\": " + body;
}

// A row that is valid in itself, its hysteresis of 0.50 well inside the band of 20.00, so that a
// case using it is refused for its key, its neighbour or its station alone.
const char* const kGood = R"({"low": 10.00, "high": 30.00, "hysteresis": 0.50, "delay": 3})";

// The expected values describe the first problem found. A 0 for line, station or point means that
// the problem names none: point "21" is refused with point 0, and the spelling the file used is
// kept in key.
struct RefusalCase {
    const char* name;
    QByteArray text;
    Kind kind;
    int line;
    int station;
    int point;
    const char* key;  // the key named, "" for none
};

// GoogleTest finds this by its name and parameter type and prints the case's name in a failure;
// without it the bytes of the struct would be dumped.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class EachRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Only the first problem is compared field by field. A text may give more of them, and the loop
// below then holds each one to having words of its own.
TEST_P(EachRefusal, IsRefusedWholeNamingTheRow) {
    const RefusalCase& c = GetParam();
    const auto parsed = LimitsFile::Parse(c.text, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<LimitsProblems>(parsed)) << c.text.toStdString();
    const LimitsProblems& problems = std::get<LimitsProblems>(parsed);
    ASSERT_FALSE(problems.empty());
    const LimitsProblem& problem = problems.front();
    EXPECT_EQ(problem.kind, c.kind) << LimitsProblemText(problem).toStdString();
    EXPECT_EQ(problem.line, c.line) << LimitsProblemText(problem).toStdString();
    EXPECT_EQ(problem.station, c.station);
    EXPECT_EQ(problem.point, c.point);
    // QString compares a null and an empty string as equal, so a case without a key passes with
    // either.
    EXPECT_EQ(problem.key, QString::fromUtf8(c.key));
    // Every reason is put into words that name where it stands.
    for (const LimitsProblem& p : problems) {
        const QString text = LimitsProblemText(p);
        EXPECT_FALSE(text.isEmpty());
        if (p.line > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral("第 %1 行").arg(p.line)));
        }
        if (p.point > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral("测点 %1").arg(p.point)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, EachRefusal,
    ::testing::Values(
        RefusalCase{"LowAboveHigh", FileWith("", Row("2", R"({"low": 30, "high": 10})")),
                    Kind::LowAboveHigh, 8, 21, 2, ""},
        RefusalCase{"NegativeDelay",
                    FileWith("", Row("2", R"({"low": 1, "high": 10, "delay": -1})")),
                    Kind::OutOfRange, 8, 21, 2, "delay"},
        RefusalCase{"FractionalDelay", FileWith("", Row("2", R"({"delay": 1.5})")),
                    Kind::OutOfRange, 8, 21, 2, "delay"},
        RefusalCase{"PointZero", FileWith("", Row("0", kGood)), Kind::UnknownPoint, 8, 21, 0, "0"},
        RefusalCase{"PointTwentyOne", FileWith("", Row("21", kGood)), Kind::UnknownPoint, 8, 21, 0,
                    "21"},
        RefusalCase{"PointAsAWord", FileWith("", Row("one", kGood)), Kind::UnknownPoint, 8, 21, 0,
                    "one"},
        // Qt's reader keeps one of two equal keys and says nothing; the file refuses both.
        RefusalCase{"SamePointTwice", FileWith("", Row("2", kGood) + ",\n" + Row("2", kGood)),
                    Kind::DuplicateKey, 9, 21, 2, "2"},
        RefusalCase{"PointWithALeadingZeroBesideIt",
                    FileWith("", Row("2", kGood) + ",\n" + Row("02", kGood)), Kind::DuplicateKey, 9,
                    21, 2, "02"},
        RefusalCase{"PointWithAPlusBesideIt",
                    FileWith("", Row("+2", kGood) + ",\n" + Row("2", kGood)), Kind::DuplicateKey, 8,
                    21, 2, "+2"},
        RefusalCase{"PointWithABlankBesideIt",
                    FileWith("", Row(" 2", kGood) + ",\n" + Row("2", kGood)), Kind::DuplicateKey, 8,
                    21, 2, " 2"},
        RefusalCase{"PointSpeltWithAnEscapeBesideIt",
                    FileWith("", Row("2", kGood) + ",\n" + Row("\\u0032", kGood)),
                    Kind::DuplicateKey, 9, 21, 2, "2"},
        RefusalCase{"PointWithALeadingZeroAlone", FileWith("", Row("02", kGood)),
                    Kind::PointSpeltOtherwise, 8, 21, 2, "02"},
        RefusalCase{"LimitKeyTwiceInARow", FileWith("", Row("3", R"({"high": 30, "high": 40})")),
                    Kind::DuplicateKey, 8, 21, 3, "high"},
        RefusalCase{"StationTwice",
                    "{\"format\": \"recorder-companion limits\", \"version\": 1,\n"
                    "\"stations\": [{\"station\": 5, \"points\": {}},\n"
                    "{\"station\": 5, \"points\": {}}]}",
                    Kind::DuplicateStation, 3, 5, 0, ""},
        RefusalCase{"TextWhereANumberBelongs",
                    FileWith("", Row("4", R"({"low": 1, "high": "30"})")), Kind::NotANumber, 8, 21,
                    4, "high"},
        RefusalCase{"TrueWhereANumberBelongs", FileWith("", Row("4", R"({"hysteresis": true})")),
                    Kind::NotANumber, 8, 21, 4, "hysteresis"},
        RefusalCase{"ThreeDecimals", FileWith("", Row("4", R"({"high": 30.005})")),
                    Kind::TooManyDecimals, 8, 21, 4, "high"},
        RefusalCase{"LimitBeyondAnyValue", FileWith("", Row("4", R"({"high": 1000})")),
                    Kind::OutOfRange, 8, 21, 4, "high"},
        RefusalCase{"NegativeHysteresis", FileWith("", Row("4", R"({"hysteresis": -0.5})")),
                    Kind::OutOfRange, 8, 21, 4, "hysteresis"},
        RefusalCase{"HysteresisWiderThanTheBand",
                    FileWith("", Row("4", R"({"low": 10, "high": 12, "hysteresis": 2.5})")),
                    Kind::HysteresisTooWide, 8, 21, 4, ""},
        RefusalCase{"MisspeltKeyInARow", FileWith("", Row("4", R"({"hihg": 30})")),
                    Kind::UnknownKey, 8, 21, 4, "hihg"},
        RefusalCase{"RowNotAnObject", FileWith("", Row("4", "30")), Kind::RowNotObject, 8, 21, 4,
                    ""},
        RefusalCase{"CommsCountZero", FileWith("\n      \"commsAfter\": 0,", Row("4", kGood)),
                    Kind::OutOfRange, 7, 21, 0, "commsAfter"},
        RefusalCase{"CommsCountAsText", FileWith("\n      \"commsAfter\": \"3\",", Row("4", kGood)),
                    Kind::NotANumber, 7, 21, 0, "commsAfter"},
        RefusalCase{"StationOutOfRange",
                    "{\"format\": \"recorder-companion limits\", \"version\": 1,\n"
                    "\"stations\": [{\"station\": 248, \"points\": {}}]}",
                    Kind::BadStation, 2, 0, 0, ""},
        RefusalCase{"MisspeltTopKey",
                    "{\"format\": \"recorder-companion limits\", \"version\": 1,\n"
                    "\"station\": []}",
                    Kind::UnknownKey, 2, 0, 0, "station"},
        RefusalCase{"CutShort", FileWith("", Row("4", kGood)).left(200), Kind::NotJson, 9, 0, 0,
                    ""},
        RefusalCase{"AnotherFormat", R"({"format": "recorder-companion profile", "version": 1})",
                    Kind::WrongFormat, 0, 0, 0, ""},
        RefusalCase{"AnotherVersion", R"({"format": "recorder-companion limits", "version": 2})",
                    Kind::UnknownVersion, 0, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is taken from a file with one bad row among good ones.
TEST(LimitsFile, OneBadRowRefusesTheGoodOnesToo) {
    const QByteArray text =
        FileWith("", Row("1", kGood) + ",\n" + Row("2", R"({"low": 30, "high": 10})"));
    const auto parsed = LimitsFile::Parse(text, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<LimitsProblems>(parsed));
    EXPECT_EQ(std::get<LimitsProblems>(parsed).size(), 1u);
    // Compared as a whole sentence, since the user reads it: line, station, point and both limits
    // with two decimals, although the file has 30 and 10.
    EXPECT_EQ(LimitsProblemText(std::get<LimitsProblems>(parsed)[0]),
              QStringLiteral("第 9 行，设备 21 测点 2：下限 30.00 高于上限 10.00。"));
}

TEST(LimitsFile, SavesWholeAndLoadsBack) {
    QTemporaryDir dir;
    const QString path = LimitsFile::PathIn(dir.path());
    EXPECT_TRUE(path.endsWith(QLatin1String("/limits.json")));
    // Save returns a problem or nothing, so an empty optional is success.
    EXPECT_FALSE(LimitsFile::Save(path, Example()).has_value());
    const auto loaded = LimitsFile::Load(path, kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(loaded));
    EXPECT_EQ(std::get<AlarmLimits>(loaded), Example());
    // The folder must hold the one file and nothing else, so a save may leave no temporary file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"limits.json"});
}

TEST(LimitsFile, ThatCannotBeReadOrWrittenSaysSo) {
    QTemporaryDir dir;
    // A missing limits file is a problem, unlike a missing alarm state file, which loads as no
    // alarms.
    const auto missing = LimitsFile::Load(dir.filePath("none.json"), kRecorder20);
    ASSERT_TRUE(std::holds_alternative<LimitsProblems>(missing));
    EXPECT_EQ(std::get<LimitsProblems>(missing)[0].kind, Kind::Unreadable);

    // resize makes a file of 5 MiB without writing any content. It is no JSON either, so the kind
    // expected below shows that the size is judged before the text. It is closed first so that
    // Load opens it afresh.
    QFile huge(dir.filePath("huge.json"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(5 << 20));
    huge.close();
    const auto large = LimitsFile::Load(huge.fileName(), kRecorder20);
    ASSERT_TRUE(std::holds_alternative<LimitsProblems>(large));
    EXPECT_EQ(std::get<LimitsProblems>(large)[0].kind, Kind::TooLarge);

    // Save does not create missing folders; it reports the failed write.
    const auto failed = LimitsFile::Save(dir.filePath("no/such/folder/limits.json"), Example());
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->kind, Kind::WriteFailed);
    EXPECT_TRUE(LimitsProblemText(*failed).contains(QStringLiteral("无法写入")));
}

// An empty optional means that the typed text gives no limit.
struct TypedCase {
    const char* text;
    std::optional<qint32> hundredths;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.text;
}

class EachTypedLimit : public ::testing::TestWithParam<TypedCase> {};

// Two empty optionals compare equal, so refused texts go through the same check as accepted ones.
TEST_P(EachTypedLimit, BecomesHundredthsOrNothing) {
    EXPECT_EQ(LimitFromText(QString::fromUtf8(GetParam().text)), GetParam().hundredths);
}

// Blanks around the number and a leading plus are accepted, and 999.99 is the largest value here.
// "3O" ends in the letter O. An empty box and a wrong text both give nothing, so a caller that
// must tell them apart has to look at the text itself.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EachTypedLimit,
    ::testing::Values(TypedCase{"30", 3000}, TypedCase{"30.5", 3050}, TypedCase{"-5.25", -525},
                      TypedCase{" 0.01 ", 1}, TypedCase{"+999.99", 99999},
                      TypedCase{"1000", std::nullopt}, TypedCase{"30.005", std::nullopt},
                      TypedCase{"", std::nullopt}, TypedCase{"3O", std::nullopt},
                      TypedCase{"1e2", std::nullopt}, TypedCase{".5", std::nullopt},
                      TypedCase{"30,5", std::nullopt}));

TEST(LimitRows, AreCheckedAsTheWindowsTableTypesThem) {
    // The hysteresis may be as wide as the band, 3000 - 1000 = 2000, and one hundredth more is
    // refused.
    EXPECT_TRUE(CheckPointLimits(21, 1, {.low = 1000, .high = 3000, .hysteresis = 2000}).empty());
    const LimitsProblems wide =
        CheckPointLimits(21, 1, {.low = 1000, .high = 3000, .hysteresis = 2001});
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].kind, Kind::HysteresisTooWide);
    // Without limits there is no band to compare with, but negative values are still refused. Both
    // are reported, hysteresis first, so the check does not stop at the first one.
    const LimitsProblems bad = CheckPointLimits(21, 1, {.hysteresis = -1, .delay = -2});
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].key, QStringLiteral("hysteresis"));
    EXPECT_EQ(bad[1].key, QStringLiteral("delay"));
}

}  // namespace
