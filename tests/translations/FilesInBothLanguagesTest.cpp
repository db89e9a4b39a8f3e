// What the programs write is the same in every language: the language changes what the user
// reads, never a file or a message to another program. Each kind of file is written once in
// Chinese and once in English and the bytes compared.
#include "ExportRuns.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "InLanguage.h"
#include "LineWorker.h"
#include "LiveValues.h"
#include "Payloads.h"
#include "ProfileFile.h"
#include "Record.h"
#include "RecordTexts.h"
#include "SettingsFiles.h"
#include "TempProgramFolder.h"
#include "UncommittedGroupsFile.h"
#include "VirtualClock.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Runs the writers in kFiles twice, first in the language in force when the test starts and then
// with an InLanguage object holding English, and compares the results byte for byte. The input is
// fixed: FirstRecord and TwoRecords give the record bytes and kNow the time, so a difference
// points to the language. Line states come from RunLine, which runs a LineWorker on a fake port
// and a virtual clock until the stopping flag is set. Two more tests check the content under
// English: the log is translated, while the state payload and the profile's captions stay Chinese.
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
    // Negative in two's complement: 0x10000 - 0xFF38 = 200, so this is -200 hundredths.
    second.values[1] = 0xFF38;  // -02.00
    return first.piece() + second.piece();
}

// A file that cannot be opened gives the same empty array as an empty one, so callers have to
// treat empty as a failure.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset of 8 * 3600 = 28800 seconds is fixed, so this moment does not depend on the clock or
// the zone of the machine.
const QDateTime kNow(QDate(2026, 12, 31), QTime(8, 5, 1, 250), QTimeZone(8 * 3600));

/// What a collector's line on a faulty port says: the state payload of its first problem, and
/// its log.
struct LineHeard {
    QByteArray state;
    QStringList log;
};

LineHeard RunLine(const std::function<void(FakeSerialPort&)>& fault) {
    VirtualClock clock;
    FakeSerialPort port(clock);
    // The fault is set before the worker starts, so its first opening or request already meets it.
    fault(port);
    const CollectorLine line{
        QStringLiteral("hall1"), QStringLiteral("/dev/fake"), 19200, true, {21}};
    CollectorSettings settings;
    settings.recordIntervalS = 0;
    std::vector<StationStart> starts{
        {21, {0, 1}, std::nullopt, std::make_shared<std::atomic<int>>(0)}};
    std::atomic<bool> stopping{false};
    LineHeard heard;
    LineEvents events;
    // The first state with an error is kept and later ones are passed over. kNow takes the place
    // of the event's time, to keep the payload equal from run to run.
    events.state = [&](const QString& state, const QString& error, const LineCounts& counts) {
        if (!error.isEmpty() && heard.state.isEmpty())
            heard.state = Payloads::LineState(line.name, state, error, counts, kNow);
    };
    events.log = [&](const QString& text) { heard.log << text; };
    LineWorker worker(line, settings, std::move(starts), stopping, events);
    // run() holds this thread until the worker sees stopping, so the change has to be on the
    // virtual clock before the call; nothing else in this function sets it.
    clock.at(3000, [&] { stopping = true; });
    worker.run(port, clock);
    return heard;
}

void NoDevice(FakeSerialPort& port) {
    port.setOpenable(false, PortProblem::Kind::NoDevice);
}

// 15 03 28 …: station 21's 20 live registers, with the CRC turned over.
void BadCrc(FakeSerialPort& port) {
    // 0x15 is 21 and 0x28 is 40, the bytes of 20 two-byte registers, so the length agrees with the
    // data and the CRC is what is wrong.
    QByteArray reply = WithCrc(QByteArray::fromHex("150328") + QByteArray(40, char(1)));
    // A byte never equals its own complement, so the CRC is wrong whatever WithCrc worked out.
    reply[reply.size() - 1] = char(~reply[reply.size() - 1]);
    port.replyWith(reply);
}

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
             // Point 0 gets -300 and point 3 gets 75, so both signs are written. Point 4 gets 200
             // but its bit stays clear, which puts a point that did not come into the payload.
             for (int point = 0; point < values.points; ++point) {
                 values.hundredths[std::size_t(point)] = point * 125 - 300;
                 if (point != 4) values.came.set(std::size_t(point));
             }
             return Payloads::Live(QStringLiteral("hall1"), values);
         }},
        {"collector's presence",
         [](const TempProgramFolder&) { return Payloads::Presence(true, kNow); }},
        // Its lastError is what a subscriber parses: the program's own words in any language.
        {"collector's line state without its device",
         [](const TempProgramFolder&) { return RunLine(NoDevice).state; }},
        {"collector's line state after a garbled reply",
         [](const TempProgramFolder&) { return RunLine(BadCrc).state; }},
    };

class FileInBothLanguages : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FileInBothLanguages, IsTheSameByteForByte) {
    const auto& [name, write] = kFiles[GetParam()];
    // The folder is a temporary that lives until this statement ends, so a writer must read its
    // file back before it returns. The second run gets a folder of its own.
    const QByteArray chinese = write(TempProgramFolder());
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(chinese.isEmpty()) << name;
    QByteArray english;
    {
        const InLanguage inEnglish(Language::English);
        // Without the English loaded both runs would write in the same language and match for the
        // wrong reason.
        ASSERT_TRUE(inEnglish.ok()) << inEnglish.why().toStdString();
        english = write(TempProgramFolder());
    }
    EXPECT_EQ(english, chinese) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, FileInBothLanguages,
                         ::testing::Range<std::size_t>(0, kFiles.size()), [](const auto& info) {
                             std::string name = kFiles[info.param].first;
                             // Test names in gtest hold letters, digits and underscores, so
                             // "comm.set" becomes "commset"; the names in kFiles have to stay
                             // distinct after this. The cast keeps negative chars away from
                             // isalnum.
                             std::erase_if(name, [](char c) { return !std::isalnum(uchar(c)); });
                             return name;
                         });

bool HasChinese(const QString& text) {
    // Covers punctuation such as 。, the ideographs, and full-width forms such as （, so a line with
    // English words but Chinese marks is found too.
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(text).hasMatch();
}

// The journal is for the people who run the plant: it speaks their language, while the state
// topic beside it keeps the program's own words.
TEST(CollectorInEnglish, LogsInEnglishWhatItsStatePayloadKeepsInChinese) {
    const struct {
        const char* name;
        void (*fault)(FakeSerialPort&);
        const char* logged;
        const char* kept;
    } cases[] = {
        {"NoDevice", NoDevice, "line hall1: Serial port COM1 (/dev/fake1) does not exist.",
         "\"lastError\":\"串口 COM1（/dev/fake1）不存在。\""},
        {"BadCrc", BadCrc, "line hall1: station 21: live values reply dropped: CRC error",
         "\"lastError\":\"设备 21 的实时值回复已舍弃：CRC 错误\""},
    };
    const InLanguage inEnglish(Language::English);
    ASSERT_TRUE(inEnglish.ok()) << inEnglish.why().toStdString();
    for (const auto& c : cases) {
        const LineHeard heard = RunLine(c.fault);
        // QStringList::contains compares whole lines, so logged must be the full line with its
        // "line hall1: " in front, while kept is a piece of the payload.
        EXPECT_TRUE(heard.log.contains(QString::fromUtf8(c.logged)))
            << c.name << ": " << heard.log.join('\n').toStdString();
        for (const QString& line : heard.log)
            EXPECT_FALSE(HasChinese(line)) << c.name << ": " << line.toStdString();
        EXPECT_TRUE(heard.state.contains(c.kept)) << c.name << ": " << heard.state.toStdString();
    }
}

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
    // Nothing above sets a caption, so the one found here was put in by Save.
    EXPECT_TRUE(text.contains(QStringLiteral("\"caption\": \"传感器类型\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Sensor type"))) << text.toStdString();
}

}  // namespace
