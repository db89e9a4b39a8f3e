/*
 * Writes alarm events through AlarmLog and compares the resulting lines and files byte for byte,
 * including after a failed write and with two threads appending. The helpers build events with
 * fixed times. Expected files are put together from AlarmLog::Line itself, so the table of line
 * cases is what pins the format down literally. Events that could not be written wait in the
 * AlarmLog object and go out before later ones, which is why the failure tests keep using the same
 * object.
 */
#include "AlarmLog.h"
#include "FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Fixed times make the literal lines below independent of the clock: At(5) is 08:00:05 and At(60)
// is 08:01:00.
QDateTime At(int second) {
    return QDateTime(QDate(2026, 3, 14), QTime(8, 0, 0)).addSecs(second);
}

// The run outside starts two seconds before the raise, so Raised(4, 5) gives 08:00:03 and 08:00:05
// and a swap of the two columns would show.
AlarmEvent Raised(int point, int second = 0) {
    AlarmEvent event;
    event.kind = AlarmEvent::Kind::Raised;
    event.time = At(second);
    event.value = 3120;
    event.alarm = {.station = 21,
                   .point = point,
                   .limit = AlarmLimit::High,
                   .limitValue = 3000,
                   .value = 3120,
                   .extreme = 3120,
                   .outsideSince = At(second - 2),
                   .raisedAt = At(second)};
    return event;
}

// Opened without the Text flag, so the "\r\n" line ends are compared as they stand in the file. A
// file that cannot be opened reads as empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// EF BB BF is the UTF-8 byte order mark. It belongs once at the start of the file and is not part
// of AlarmLog::Heading(), so it is added here.
QByteArray Heading() {
    return "\xEF\xBB\xBF" + AlarmLog::Heading() + "\r\n";
}

struct LineCase {
    const char* name;
    AlarmEvent event;
    const char* line;
};

// The event's value becomes 2940 while the alarm keeps its 3120; the expected 29.40 shows that the
// value column is taken from the event.
AlarmEvent Cleared() {
    AlarmEvent event = Raised(4, 5);
    event.kind = AlarmEvent::Kind::Cleared;
    event.value = 2940;
    event.alarm.clearedAt = At(5);
    return event;
}

// The event time stays at second 5 and the acknowledgement is at second 9, so the first and the
// last column of the line differ.
AlarmEvent Acknowledged() {
    AlarmEvent event = Raised(4, 5);
    event.kind = AlarmEvent::Kind::Acknowledged;
    event.alarm.acknowledgedBy = QStringLiteral("王, \"夜班\"");
    event.alarm.acknowledgedAt = At(9);
    return event;
}

// Limit and value are counts of silent reads here, so the line shows 3 and not 00.03. The point
// column stays empty for kStationPoint.
AlarmEvent Comms() {
    AlarmEvent event;
    event.time = At(3);
    event.value = 3;
    event.alarm = {.station = 22,
                   .point = kStationPoint,
                   .limit = AlarmLimit::Comms,
                   .limitValue = 3,
                   .value = 3,
                   .extreme = 3,
                   .outsideSince = At(1),
                   .raisedAt = At(3)};
    return event;
}

// A missing sensor has no limit value, so that column is empty, while -1 is written as -00.01. The
// record number 17 fills the column after the value.
AlarmEvent NoSensorFromARecord() {
    AlarmEvent event;
    event.time = At(60);
    event.value = -1;
    event.recordNumber = 17;
    event.alarm = {.station = 21,
                   .point = 1,
                   .limit = AlarmLimit::NoSensor,
                   .value = -1,
                   .extreme = -1,
                   .outsideSince = At(60),
                   .raisedAt = At(60),
                   .recordNumber = 17};
    return event;
}

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class EachLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EachLine, HoldsTheEventInItsColumns) {
    // Line gives the text without a line end; the tests that compare whole files add the "\r\n"
    // themselves.
    EXPECT_EQ(AlarmLog::Line(GetParam().event).toStdString(), std::string(GetParam().line));
}

// A line has 13 columns, and an empty one keeps its place: a plain raise ends in three commas
// because it has no clearing time, no name and no acknowledgement time.
INSTANTIATE_TEST_SUITE_P(
    Events, EachLine,
    ::testing::Values(
        LineCase{"Raised", Raised(4, 5),
                 "2026-03-14 08:00:05,报警,21,4,上限,30.00,31.20,,2026-03-14 08:00:03,"
                 "2026-03-14 08:00:05,,,"},
        LineCase{"Cleared", Cleared(),
                 "2026-03-14 08:00:05,恢复,21,4,上限,30.00,29.40,,2026-03-14 08:00:03,"
                 "2026-03-14 08:00:05,2026-03-14 08:00:05,,"},
        // A name with a comma and quotes stays one field.
        LineCase{"Acknowledged", Acknowledged(),
                 "2026-03-14 08:00:05,确认,21,4,上限,30.00,31.20,,2026-03-14 08:00:03,"
                 "2026-03-14 08:00:05,,\"王, \"\"夜班\"\"\",2026-03-14 08:00:09"},
        LineCase{"CommsIsTheStations", Comms(),
                 "2026-03-14 08:00:03,报警,22,,通讯中断,3,3,,2026-03-14 08:00:01,"
                 "2026-03-14 08:00:03,,,"},
        LineCase{"NoSensorOfARecord", NoSensorFromARecord(),
                 "2026-03-14 08:01:00,报警,21,1,缺传感器,,-00.01,17,2026-03-14 08:01:00,"
                 "2026-03-14 08:01:00,,,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmLog, StartsWithItsHeadingAndOnlyAppends) {
    // Declared before the log, so the log is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    AlarmLog log(dir.filePath(AlarmLog::kFileName));
    ASSERT_TRUE(log.append({Raised(1)}));
    ASSERT_TRUE(log.append({Raised(2), Raised(3)}));
    // Appending nothing succeeds and leaves the file alone, without a blank line or a second
    // heading.
    ASSERT_TRUE(log.append({}));
    EXPECT_EQ(ReadAll(log.path()), Heading() + AlarmLog::Line(Raised(1)) + "\r\n" +
                                       AlarmLog::Line(Raised(2)) + "\r\n" +
                                       AlarmLog::Line(Raised(3)) + "\r\n");
}

// A crash in the middle of a write (not one of ours) can leave a last line cut short: the
// next append takes it away, keeping every whole line before it.
TEST(AlarmLog, TakesAwayALastLineCutShortAndKeepsTheWholeOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(AlarmLog::kFileName);
    const QByteArray whole = Heading() + AlarmLog::Line(Raised(1)) + "\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 30 bytes end just after the station column "21,", since the two characters of the
    // event word take three bytes each in UTF-8. No line end follows, which marks the line as cut
    // short.
    file.write(whole + AlarmLog::Line(Raised(2)).left(30));
    // Closing flushes QFile's buffer, so the log finds these bytes on the disk.
    file.close();
    AlarmLog log(path);
    ASSERT_TRUE(log.append({Raised(3)}));
    EXPECT_EQ(ReadAll(path), whole + AlarmLog::Line(Raised(3)) + "\r\n");
}

TEST(AlarmLog, ThatCannotBeWrittenKeepsTheEventsForTheNextAppend) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("exports");
    // The folder does not exist yet, so the first append cannot create the file. Making the folder
    // later is enough for the same log object to write.
    AlarmLog log(QDir(folder).filePath(AlarmLog::kFileName));
    QString why;
    EXPECT_FALSE(log.append({Raised(1)}, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(log.waiting(), 1);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(log.append({Raised(2)}));
    EXPECT_EQ(log.waiting(), 0);
    EXPECT_EQ(ReadAll(log.path()),
              Heading() + AlarmLog::Line(Raised(1)) + "\r\n" + AlarmLog::Line(Raised(2)) + "\r\n");
}

// On a disk that is full, an append fails and says so, and the file holds exactly what it
// held: no half line, and every event logged before is still there. Once there is room, the
// events that waited go in first, in their order.
TEST(AlarmLog, OnAFullDiskLeavesTheFileAsItWasAndCatchesUpLater) {
    FullFileSystem disk;
    // Where the small file system cannot be set up, the test is skipped with the reason instead of
    // failing.
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    AlarmLog log(disk.filePath(AlarmLog::kFileName));
    ASSERT_TRUE(log.append({Raised(1), Raised(2)}));
    const QByteArray before = disk.read(AlarmLog::kFileName);
    disk.fill();

    std::vector<AlarmEvent> many;
    for (int k = 0; k < 200; ++k)
        many.push_back(Raised(k % 20 + 1, k));
    QString why;
    EXPECT_FALSE(log.append(many, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(disk.read(AlarmLog::kFileName), before);
    EXPECT_FALSE(log.append({Raised(3)}));
    EXPECT_EQ(disk.read(AlarmLog::kFileName), before);
    // The 200 events of the first failed append and the single one of the second: a failure adds
    // to those waiting and replaces none.
    EXPECT_EQ(log.waiting(), 201);

    // Makes room by removing the files that disk.names() does not list. Hidden files have to be
    // asked for, as entryList leaves them out otherwise.
    const QStringList all = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : all) {
        if (!disk.names().contains(name)) QFile::remove(disk.filePath(name));
    }
    // Nothing new is handed in: an empty append is enough to write the events that waited.
    ASSERT_TRUE(log.append({}));
    QByteArray expected = before;
    for (const AlarmEvent& event : many)
        expected += AlarmLog::Line(event) + "\r\n";
    expected += AlarmLog::Line(Raised(3)) + "\r\n";
    EXPECT_EQ(disk.read(AlarmLog::kFileName), expected);
}

// The collector's lines log from threads of their own: every line stays whole.
TEST(AlarmLog, TwoThreadsAppendingLeaveEveryLineWhole) {
    QTemporaryDir dir;
    AlarmLog log(dir.filePath(AlarmLog::kFileName));
    const auto append = [&log](int point) {
        for (int k = 0; k < 300; ++k)
            log.append({Raised(point, k)});
    };
    std::thread first(append, 1), second(append, 2);
    first.join();
    second.join();
    const QList<QByteArray> lines = ReadAll(log.path()).split('\n');
    // Splitting after the last "\n" gives one empty piece, hence the extra 1. The assertion stops
    // the test before the loop if lines were lost or joined.
    ASSERT_EQ(lines.size(), 1 + 600 + 1);  // the heading, the events and the empty tail
    int ofFirst = 0;
    for (qsizetype k = 1; k < lines.size() - 1; ++k) {
        // Takes off the "\r" that splitting at "\n" leaves behind.
        const QByteArray line = lines[k].chopped(1);
        ofFirst += line.contains(",21,1,");
        EXPECT_TRUE(line.contains(",21,1,") || line.contains(",21,2,")) << line.toStdString();
        // Thirteen columns make 12 commas, and these events hold no quoted field with a comma of
        // its own, so another number means that two lines ran into each other.
        EXPECT_EQ(line.count(','), 12) << line.toStdString();
    }
    EXPECT_EQ(ofFirst, 300);
}

}  // namespace
