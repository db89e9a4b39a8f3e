// What the programs write is the same in every language: the language changes what the user
// reads, never a file or a message to another program. Each kind of file is written once in
// Chinese and once in English and the bytes compared.
#include "ExportRuns.h"
#include "InLanguage.h"
#include "LiveValues.h"
#include "Payloads.h"
#include "ProfileFile.h"
#include "Record.h"
#include "RecordTexts.h"
#include "SettingsFiles.h"
#include "TempProgramFolder.h"
#include "UncommittedGroupsFile.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace {

RecordBytes FirstRecord() {
    RecordBytes first;
    first.values[0] = 0x00FA;   // 02.50
    first.values[19] = 0xFFFF;  // a point without its sensor
    return first;
}

QString TwoRecords() {
    const RecordBytes first = FirstRecord();
    RecordBytes second;
    second.date = {0x26, 0x12, 0x05, 0x09, 0x31};
    second.values[1] = 0xFF38;  // -02.00
    return first.piece() + second.piece();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDateTime kNow(QDate(2026, 12, 31), QTime(8, 5, 1, 250), QTimeZone(8 * 3600));

// Each kind of file, written into a folder of its own; its bytes.
const std::vector<std::pair<const char*, std::function<QByteArray(const TempProgramFolder&)>>>
    kFiles{
        {"text export",
         [](const TempProgramFolder& folder) {
             const QString path = folder.filePath(QStringLiteral("records.txt"));
             EXPECT_TRUE(
                 RunTextExport(TwoRecords(), kRecorder20, QStringLiteral("0"), path).written());
             return Read(path);
         }},
        {"workbook",
         [](const TempProgramFolder& folder) {
             const ExportOutcome outcome = RunWorkbookExport(
                 TwoRecords(), kRecorder20, QStringLiteral("0"), folder.path(), kNow);
             EXPECT_TRUE(outcome.written()) << outcome.message.toStdString();
             return Read(outcome.path);
         }},
        {"profile",
         [](const TempProgramFolder& folder) {
             RecorderProfile profile;
             profile.station = 21;
             profile.readAt = kNow;
             profile.description = QStringLiteral("3 号线备用");
             for (std::size_t i = 0; i < profile.channels.size(); ++i)
                 profile.channels[i] = std::uint16_t(i % 7 + 1);
             profile.recordInterval = 59;
             profile.baudCode = 4;
             const QString path = folder.filePath(QStringLiteral("profile.json"));
             QString why;
             EXPECT_TRUE(ProfileFile::Save(path, profile, &why)) << why.toStdString();
             return Read(path);
         }},
        {"uncommitted groups",
         [](const TempProgramFolder&) {
             return UncommittedGroupsFile::Text({{QStringLiteral("/dev/ttyUSB0"), 21, {0, 5}},
                                                 {QStringLiteral("tcp://h:1"), 3, {2}}});
         }},
        {"comm.set",
         [](const TempProgramFolder& folder) {
             EXPECT_TRUE(SettingsFiles::WriteComm(folder.path(), {4, 19200, 0}, nullptr));
             return folder.read(QStringLiteral("comm.set"));
         }},
        {"collector's record",
         [](const TempProgramFolder&) {
             const CollectedRecord record{1, *Record::FromData(7, FirstRecord().bytes(), 20)};
             return Payloads::Record(QStringLiteral("hall1"), 21, record);
         }},
        {"collector's live values",
         [](const TempProgramFolder&) {
             LiveValues values;
             values.station = 21;
             values.time = kNow;
             values.asked = 20;
             for (int point = 0; point < values.points; ++point) {
                 values.hundredths[std::size_t(point)] = point * 125 - 300;
                 if (point != 4) values.came.set(std::size_t(point));
             }
             return Payloads::Live(QStringLiteral("hall1"), values);
         }},
        {"collector's presence",
         [](const TempProgramFolder&) { return Payloads::Presence(true, kNow); }},
    };

class FileInBothLanguages : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FileInBothLanguages, IsTheSameByteForByte) {
    const auto& [name, write] = kFiles[GetParam()];
    const QByteArray chinese = write(TempProgramFolder());
    ASSERT_FALSE(chinese.isEmpty()) << name;
    QByteArray english;
    {
        const InLanguage inEnglish(Language::English);
        ASSERT_TRUE(inEnglish.ok()) << inEnglish.why().toStdString();
        english = write(TempProgramFolder());
    }
    EXPECT_EQ(english, chinese) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, FileInBothLanguages,
                         ::testing::Range<std::size_t>(0, kFiles.size()), [](const auto& info) {
                             std::string name = kFiles[info.param].first;
                             std::erase_if(name, [](char c) { return !std::isalnum(uchar(c)); });
                             return name;
                         });

// The profile's group captions are the recorder's own names in the file, in any language.
TEST(ProfileInEnglish, KeepsTheChineseCaptionsOfItsGroups) {
    const InLanguage inEnglish(Language::English);
    ASSERT_TRUE(inEnglish.ok()) << inEnglish.why().toStdString();
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("p.json"));
    RecorderProfile profile;
    profile.readAt = kNow;
    ASSERT_TRUE(ProfileFile::Save(path, profile, nullptr));
    const QString text = QString::fromUtf8(Read(path));
    EXPECT_TRUE(text.contains(QStringLiteral("\"caption\": \"传感器类型\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Sensor type"))) << text.toStdString();
}

}  // namespace
