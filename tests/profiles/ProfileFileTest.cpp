// The profile file: its text in a fixed order, read back whole, and every hand edit that
// would send a wrong value refused with the row named.
#include "ProfileDifference.h"
#include "ProfileFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the text form of a recorder profile by turning one sample into text, changing the profile
// or the text, and parsing it again. The sample carries quotes, a line break and Chinese
// characters, and box i holds i x 650, so a value points back to its box; box 100 gives 65000,
// which still fits 16 bits. The edit tests replace a piece of the text and look for the row's name
// in the refusal. The last tests turn to saving and to the row differences between two profiles.
RecorderProfile Sample() {
    RecorderProfile profile;
    profile.station = 21;
    profile.readAt = QDateTime(QDate(2026, 12, 31), QTime(15, 4, 5), Qt::OffsetFromUTC, 3600);
    profile.description = QStringLiteral("Ersatz für \"Linie 3\"\n备用");
    for (int i = 0; i < kChannelBoxCount; ++i)
        profile.channels[std::size_t(i)] = std::uint16_t(i * 650);
    profile.recordInterval = 59;
    profile.baudCode = 4;
    return profile;
}

// Returns the problems of a text that must be refused. When the text is accepted after all, the
// expectation fails without ending the test and an empty list comes back, so std::get does not
// throw on the wrong alternative.
QStringList Refusal(const QByteArray& text) {
    const auto parsed = ProfileFile::Parse(text);
    EXPECT_TRUE(std::holds_alternative<QStringList>(parsed));
    return std::holds_alternative<QStringList>(parsed) ? std::get<QStringList>(parsed)
                                                       : QStringList();
}

TEST(ProfileFile, ReadsBackWhatItWrote) {
    const RecorderProfile profile = Sample();
    const auto parsed = ProfileFile::Parse(ProfileFile::Text(profile));
    ASSERT_TRUE(std::holds_alternative<RecorderProfile>(parsed))
        << std::get<QStringList>(parsed).join('\n').toStdString();
    EXPECT_EQ(std::get<RecorderProfile>(parsed), profile);
    RecorderProfile noBaud = profile;
    // The baud code is optional: a profile without one must come back without one.
    noBaud.baudCode.reset();
    EXPECT_EQ(std::get<RecorderProfile>(ProfileFile::Parse(ProfileFile::Text(noBaud))), noBaud);
    RecorderProfile edited = profile;  // a time typed with milliseconds keeps them
    edited.readAt = edited.readAt.addMSecs(250);
    EXPECT_EQ(std::get<RecorderProfile>(ProfileFile::Parse(ProfileFile::Text(edited))), edited);
}

TEST(ProfileFile, KeysComeInAFixedOrderOneRowALine) {
    const QString text = QString::fromUtf8(ProfileFile::Text(Sample()));
    const QStringList keys = {"\"format\"",   "\"version\"",       "\"station\"",
                              "\"readAt\"",   "\"description\"",   "\"recordInterval\"",
                              "\"baudCode\"", "\"polledDevices\"", "\"groups\""};
    // at moves forward from key to key, so a key that stands before its predecessor fails. A
    // missing key gives -1, which fails even at the start, where at - 1 is also -1.
    qsizetype at = 0;
    for (const QString& key : keys) {
        const qsizetype found = text.indexOf(key, at);
        EXPECT_GT(found, at - 1) << key.toStdString();
        at = found;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("\"readAt\": \"2026-12-31T15:04:05+01:00\"")));
    // Group 1 row 3 is box 22, 22 x 650 = 14300: a line of its own under its caption.
    const qsizetype caption = text.indexOf(QStringLiteral("\"caption\": \"RS485轮循设备地址\""));
    ASSERT_GE(caption, 0);
    // The row starts with a line break and eight spaces, nine characters before its quoted key.
    // Both searches meet at the same place only if the first "3" after the caption is this row, on
    // its own line with 14300.
    EXPECT_EQ(text.indexOf(QStringLiteral("\n        \"3\": 14300,\n"), caption),
              text.indexOf(QStringLiteral("\"3\""), caption) - 9);
    // Five groups of 20 rows make 100 lines. The polled device total has a named key and is not
    // matched, and the comma is optional for the last row of a group.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("^ {8}\"\\d+\": \\d+,?$"),
                                            QRegularExpression::MultilineOption)),
              100);
}

struct Edit {
    const char* what;
    const char* from;  // a piece of the written text
    const char* to;    // what the hand edit made of it
    // UTF-8 text that the joined problems must contain; other problems may stand beside it.
    const char* named;
};

// Each edit is one parameter. The repeated keys matter because a JSON parser may keep just one of
// two equal names. An escaped 3 is the same name once decoded, while 03 and +3 are different names
// for the same number.
class HandEdit : public ::testing::TestWithParam<Edit> {};

TEST_P(HandEdit, IsRefusedNamingTheRow) {
    QByteArray text = ProfileFile::Text(Sample());
    // Without this, an edit whose piece is not in the text would change nothing, and a refusal
    // would be looked for in a good file.
    ASSERT_TRUE(text.contains(GetParam().from)) << GetParam().from;
    text.replace(GetParam().from, GetParam().to);
    const QStringList problems = Refusal(text);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join('\n').contains(QString::fromUtf8(GetParam().named)))
        << problems.join('\n').toStdString();
}

// Box 22 (group 1 row 3) holds 14300, box 60 (multiplier, point 1) 39000.
INSTANTIATE_TEST_SUITE_P(
    Profiles, HandEdit,
    ::testing::Values(
        Edit{"value above 16 bits", "\"3\": 14300", "\"3\": 70000", "RS485轮循设备地址 第3行"},
        Edit{"negative value", "\"3\": 14300", "\"3\": -1", "RS485轮循设备地址 第3行"},
        Edit{"fraction", "\"1\": 39000", "\"1\": 3.5", "测点数据倍率 测点1"},
        Edit{"text for a number", "\"1\": 39000", "\"1\": \"9\"", "测点数据倍率 测点1"},
        Edit{"row missing", "\"3\": 14300,", "", "缺少“RS485轮循设备地址 第3行”"},
        Edit{"row 21", "\"3\": 14300,", "\"21\": 5,", "第“21”行"},
        Edit{"interval above 9999", "\"recordInterval\": 59", "\"recordInterval\": 10000",
             "记录时间间隔"},
        Edit{"baud code 6", "\"baudCode\": 4", "\"baudCode\": 6", "波特率"},
        Edit{"polled devices", "\"polledDevices\": 52000", "\"polledDevices\": 65536",
             "RS485 MODBUS-RTU轮循设备总数"},
        Edit{"group missing", "\"group\": 2", "\"group\": 1", "缺少“RS485轮循寄存器起始地址”一组"},
        Edit{"unknown version", "\"version\": 1", "\"version\": 2", "版本 2"},
        Edit{"another format", "recorder-companion profile", "something else", "format"},
        Edit{"damaged", "\"3\": 14300,", "\"3\": 14300,,", "第 43 行"},
        Edit{"cut short", "  ]\n}\n", "", "已损坏"},
        Edit{"row given twice", "\"3\": 14300,", "\"3\": 14300,\n        \"3\": 5,",
             "“RS485轮循设备地址 第3行”重复出现"},
        Edit{"row given twice, once escaped", "\"3\": 14300,",
             "\"3\": 14300,\n        \"\\u0033\": 5,", "“RS485轮循设备地址 第3行”重复出现"},
        Edit{"row 03 beside row 3", "\"3\": 14300,", "\"3\": 14300,\n        \"03\": 5,",
             "“RS485轮循设备地址 第3行”的行号写成了“03”"},
        Edit{"row +3", "\"3\": 14300", "\"+3\": 14300", "写成了“+3”，应写作“3”"},
        Edit{"row blank 3", "\"3\": 14300", "\" 3\": 14300", "写成了“ 3”"},
        Edit{"top-level key twice", "\"recordInterval\": 59,",
             "\"recordInterval\": 59,\n  \"recordInterval\": 60,", "“recordInterval”重复出现"},
        Edit{"group number twice in a group", "\"group\": 1,", "\"group\": 1,\n      \"group\": 1,",
             "“RS485轮循设备地址”一组中的“group”重复出现"},
        Edit{"blank interval cell", "\"recordInterval\": 59", "\"recordInterval\": 65535",
             "“记录时间间隔”的值 65535"}),
    [](const auto& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in these names, and they
        // must be unique: "row +3" becomes row__3.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// One bad value lies inside a group and one at the top level. Exactly two problems show that
// parsing goes on after the first and does not report either twice.
TEST(ProfileFile, EveryBadRowIsNamedAtOnce) {
    QByteArray text = ProfileFile::Text(Sample());
    text.replace("\"3\": 14300", "\"3\": 70000");
    text.replace("\"recordInterval\": 59", "\"recordInterval\": -5");
    const QStringList problems = Refusal(text);
    EXPECT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
}

// What save writes, apply reads: each row at the edges of its range, saved and read again.
TEST(ProfileFile, SavesExactlyWhatItAccepts) {
    struct Case {
        const char* what;
        void (*set)(RecorderProfile&, int);
        int low;
        int high;
    };
    const Case cases[] = {
        {"interval", [](RecorderProfile& p, int v) { p.recordInterval = std::uint16_t(v); }, 0,
         9999},
        {"baud code", [](RecorderProfile& p, int v) { p.baudCode = v; }, 1, 5},
        {"box 22", [](RecorderProfile& p, int v) { p.channels[22] = std::uint16_t(v); }, 0, 65535},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        for (const int value : {c.low - 1, c.low, c.high, c.high + 1, 40000, 65535}) {
            // Such values would wrap in the 16-bit fields: -1 would turn into 65535 and 65536 into
            // 0. For box 22 this leaves no value outside its range.
            if (value < 0 || value > 65535) continue;
            RecorderProfile profile = Sample();
            c.set(profile, value);
            const QString path =
                folder.filePath(QStringLiteral("%1-%2.json").arg(c.what).arg(value));
            QString why;
            const bool saved = ProfileFile::Save(path, profile, &why);
            const bool accepted = std::holds_alternative<RecorderProfile>(
                ProfileFile::Parse(ProfileFile::Text(profile)));
            EXPECT_EQ(saved, accepted) << c.what << " " << value << ": " << why.toStdString();
            EXPECT_EQ(QFile::exists(path), saved) << c.what << " " << value;
        }
    }
}

TEST(ProfileFile, ABlankIntervalCellIsNamedWithWhatTheRecorderHolds) {
    RecorderProfile profile = Sample();
    // 65535 is what a never written cell holds, so it gets its own wording, while 40000 below is
    // reported as out of range.
    profile.recordInterval = 65535;
    QTemporaryDir folder;
    QString why;
    EXPECT_FALSE(ProfileFile::Save(folder.filePath(QStringLiteral("a.json")), profile, &why));
    EXPECT_TRUE(
        why.contains(QStringLiteral("设备中“记录时间间隔”的值为 65535（从未写过的存储单元）")))
        << why.toStdString();
    profile.recordInterval = 40000;
    EXPECT_EQ(
        ProfileFile::Unsaved(profile),
        QStringList{QStringLiteral("设备中“记录时间间隔”的值为 40000，不在 0 至 9999 之间。")});
}

TEST(ProfileDifferences, RowByRowInPageOrderWithTheBaudCodeOnlyWhenAsked) {
    const RecorderProfile held = Sample();
    RecorderProfile wanted = held;
    wanted.channels[83] = 7;  // data length, row 3
    wanted.channels[2] = 9;   // sensor type, point 3
    wanted.recordInterval = 300;
    wanted.baudCode = 2;
    // The result follows the page, not the order of the assignments: box 2 comes before box 83,
    // and the interval after the groups. The baud code differs too but is left out because it was
    // not asked for.
    const std::vector<RowDifference> differences = Differences(held, wanted);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(DifferenceLine(differences[0]),
              QStringLiteral("group 0 row 3\t26\t1300\t9\t传感器类型 测点3"));
    // Box 83 is row 3 because group 4 starts at box 81, after the lone box 80; it held 83 x 650 =
    // 53950.
    EXPECT_EQ(DifferenceLine(differences[1]),
              QStringLiteral("group 4 row 3\t132\t53950\t7\tRS485轮循数据长度 第3行"));
    EXPECT_EQ(DifferenceLine(differences[2]),
              QStringLiteral("recordInterval\t116\t59\t300\t记录时间间隔"));
    const auto withBaud = Differences(held, wanted, true);
    ASSERT_EQ(withBaud.size(), 4u);
    EXPECT_EQ(DifferenceLine(withBaud[3]), QStringLiteral("baudCode\t-\t4\t2\t波特率"));
    EXPECT_TRUE(Differences(held, held, true).empty());
    wanted.channels[80] = 3;  // in no group: named as the file names it
    // Box 80 comes third, after group 4 and before the interval, although its number lies between
    // groups 3 and 4.
    EXPECT_EQ(Differences(held, wanted)[2].row.key(), QStringLiteral("polledDevices"));
}

}  // namespace
