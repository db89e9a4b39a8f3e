/*
 * Runs AlarmWatch on reads published through a LiveValuesHub and checks its standing alarms, its
 * list and its log file. A read is judged inside publish, while its log lines wait for the event
 * loop, a call of writeLog or the end of the watch. A watch takes its limits from the program
 * folder when it is made, so the file must be in place before make(). The log folder, the user and
 * the clock are asked for through callbacks, so a test can change them under a living watch. The
 * log opens with a heading, so n events make n + 1 lines.
 */
#include "AlarmLog.h"
#include "AlarmWatch.h"
#include "FullFileSystem.h"
#include "LimitsFile.h"
#include "LiveValues.h"
#include "LiveValuesHub.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;
const QDateTime kStart(QDate(2026, 12, 5), QTime(9, 0));

// Point 4 has a high of 30.00 that clears 1.00 lower, point 10 only a low of 5.00. The indexes are
// one less than the point numbers.
AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[kStation].points[3] = PointLimits{.high = 3000, .hysteresis = 100};
    limits.stations[kStation].points[9] = PointLimits{.low = 500};
    return limits;
}

// A whole live read of station 21, every point at 25.00 but those given.
LiveValues Read(int second, std::initializer_list<std::pair<int, qint32>> points = {}) {
    LiveValues values;
    values.station = kStation;
    values.time = kStart.addSecs(second);
    values.asked = 20;
    values.hundredths.fill(2500);
    values.came.set();
    // Points are given from 1 but stored from 0: {4, 3100} puts 31.00 into hundredths[3].
    for (const auto& [point, hundredths] : points)
        values.hundredths[size_t(point - 1)] = hundredths;
    return values;
}

// A log that cannot be opened gives an empty list. Skipping empty parts drops the piece after the
// last line end, so the size is the heading plus the events.
QStringList LogLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Holds the folders, the hub and the answers a watch asks for. The callbacks from make() refer to
// these fields, so a watch must not outlive the fixture; the tests keep theirs in local variables.
class Watch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid() && exports.isValid());
        // Save gives back something that tests true only when it fails, hence ASSERT_FALSE.
        ASSERT_FALSE(LimitsFile::Save(LimitsFile::PathIn(program.path()), Limits()));
    }
    std::unique_ptr<AlarmWatch> make() {
        return std::make_unique<AlarmWatch>(
            AlarmWatchParts{program.path(), hub, [this] { return logFolder; },
                            [this] { return user; }, [this] { return now; }});
    }

    QTemporaryDir program;
    QTemporaryDir exports;
    // A folder that does not exist yet, so the first write has to make it.
    QString logFolder = exports.filePath(QStringLiteral("documents"));
    QString user = QStringLiteral("operator");
    // Apart from the times of the first reads, so a test can tell which clock was used: a clear
    // carries the time of its read, an acknowledgement or a withdrawal carries this one.
    QDateTime now = kStart.addSecs(30);
    LiveValuesHub hub;
};

TEST_F(Watch, JudgesEveryReadAndLogsAfterTheReadNotInsideIt) {
    auto watch = make();
    EXPECT_EQ(watch->limits(), Limits());
    QSignalSpy judged(watch.get(), &AlarmWatch::judged);
    hub.publish(Read(0, {{4, 3100}}));
    EXPECT_EQ(judged.count(), 1);
    EXPECT_EQ(watch->activeCount(), 1);
    EXPECT_EQ(watch->shown(kStation, 4).state, PointState::High);
    // The read's transaction is still waiting when its subscribers hear it: no disk yet.
    EXPECT_FALSE(QFile::exists(watch->logPath()));
    QCoreApplication::processEvents();
    const QString path = QDir(logFolder).filePath(QStringLiteral("alarms.csv"));
    EXPECT_EQ(watch->logPath(), path);
    QStringList lines = LogLines(path);
    ASSERT_EQ(lines.size(), 2) << "the heading, made with the folder, and the raise";
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("2026-12-05 09:00:00,报警,21,4,上限,30.00,31.00")))
        << lines[1].toStdString();

    // 29.50 is below the high of 30.00 but not below 29.00, where the hysteresis of 1.00 lets the
    // alarm go. The next read brings the point to 25.00 and clears it.
    hub.publish(Read(1, {{4, 2950}}));
    EXPECT_EQ(watch->activeCount(), 1) << "within the hysteresis";
    hub.publish(Read(2));
    EXPECT_EQ(watch->activeCount(), 0);
    QCoreApplication::processEvents();
    lines = LogLines(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",恢复,21,4,上限,")));
    // Ended, it is listed after the standing ones with its clear.
    const std::vector<ListedAlarm> listed = watch->listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].alarm.clearedAt, kStart.addSecs(2));
    EXPECT_FALSE(listed[0].withdrawn);
}

// Point 10 at 3.00 is under its low of 5.00. An acknowledgement needs a user and a standing, not
// yet acknowledged alarm of that very point and limit; otherwise it is refused.
TEST_F(Watch, AcknowledgesAsTheUserLoggedInAndTheAlarmStandsOn) {
    auto watch = make();
    hub.publish(Read(0, {{10, 300}}));
    ASSERT_EQ(watch->activeCount(), 1);
    QString why;
    user.clear();
    EXPECT_FALSE(watch->acknowledge(kStation, 10, AlarmLimit::Low, &why));
    EXPECT_FALSE(why.isEmpty());
    user = QStringLiteral("operator");
    EXPECT_FALSE(watch->acknowledge(kStation, 10, AlarmLimit::High, &why)) << "no such alarm";
    ASSERT_TRUE(watch->acknowledge(kStation, 10, AlarmLimit::Low, &why)) << why.toStdString();
    EXPECT_FALSE(watch->acknowledge(kStation, 10, AlarmLimit::Low, &why)) << "already";
    ASSERT_EQ(watch->listed().size(), 1u);
    const Alarm alarm = watch->listed()[0].alarm;
    EXPECT_TRUE(alarm.active());
    EXPECT_EQ(alarm.acknowledgedBy, QStringLiteral("operator"));
    EXPECT_EQ(alarm.acknowledgedAt, now);
    hub.publish(Read(1, {{10, 300}}));
    EXPECT_EQ(watch->activeCount(), 1) << "acknowledged is not cleared";
    QCoreApplication::processEvents();
    const QStringList lines = LogLines(watch->logPath());
    // Heading, raise and acknowledgement: the second read at 3.00 finds the alarm already standing
    // and adds no line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",确认,21,10,下限,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("operator")));
}

// The quotes turn the high of point 4 into a string. One unreadable value is enough to drop the
// whole file, the sound row of point 10 included.
TEST_F(Watch, ADamagedLimitsFileWatchesNothingAndSaysWhy) {
    QFile file(LimitsFile::PathIn(program.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(LimitsFile::Text(Limits()).replace("\"high\": 30.00", "\"high\": \"30\""));
    file.close();
    auto watch = make();
    ASSERT_FALSE(watch->fileProblems().empty());
    EXPECT_EQ(watch->fileProblems()[0].point, 4);
    EXPECT_TRUE(watch->limits().stations.empty());
    // 90.00 and 0.00 would each raise an alarm if either row had been kept.
    hub.publish(Read(0, {{4, 9000}, {10, 0}}));
    EXPECT_EQ(watch->activeCount(), 0);
    // Saved limits replace it and are judged by from the next read.
    ASSERT_FALSE(watch->saveLimits(Limits()));
    EXPECT_TRUE(watch->fileProblems().empty());
    hub.publish(Read(1, {{4, 9000}}));
    EXPECT_EQ(watch->activeCount(), 1);
}

// Removing the limits of point 10 ends its alarm although its value never came back. The list
// tells this apart from a clear: withdrawnAt is set from the clock and clearedAt stays invalid.
TEST_F(Watch, LimitsTakenAwayWithdrawTheirAlarmsWithoutAClear) {
    auto watch = make();
    hub.publish(Read(0, {{4, 3100}, {10, 300}}));
    ASSERT_EQ(watch->activeCount(), 2);
    AlarmLimits fewer = Limits();
    fewer.stations[kStation].points[9].reset();
    QSignalSpy changed(watch.get(), &AlarmWatch::limitsChanged);
    ASSERT_FALSE(watch->saveLimits(fewer));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watch->activeCount(), 1);
    const std::vector<ListedAlarm> listed = watch->listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].alarm.point, 10);
    EXPECT_TRUE(listed[1].withdrawn);
    EXPECT_EQ(listed[1].withdrawnAt, now);
    EXPECT_FALSE(listed[1].alarm.clearedAt.isValid());
    // What was saved is what the next start watches.
    watch.reset();
    EXPECT_EQ(make()->limits(), fewer);
}

TEST_F(Watch, ALogThatCannotBeWrittenKeepsItsEventsAndCatchesUp) {
    // A file where the exports' folder belongs: the folder cannot be made.
    QFile blocker(logFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto watch = make();
    QSignalSpy problems(watch.get(), &AlarmWatch::logProblemChanged);
    hub.publish(Read(0, {{4, 3100}}));
    // Back at 25.00, so a raise and a clear both wait. They meet the blocked folder in one write,
    // and the problem is signalled once.
    hub.publish(Read(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(problems.count(), 1);
    EXPECT_FALSE(watch->logProblem().isEmpty());
    EXPECT_EQ(watch->logWaiting(), 2);

    ASSERT_TRUE(QFile::remove(logFolder));
    watch->writeLog();
    EXPECT_TRUE(watch->logProblem().isEmpty());
    ASSERT_EQ(problems.count(), 2);
    // The signal carries the problem's text; an empty one says that the log can be written again.
    EXPECT_TRUE(problems[1][0].toString().isEmpty());
    EXPECT_EQ(watch->logWaiting(), 0);
    const QStringList lines = LogLines(watch->logPath());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",报警,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",恢复,")));
}

TEST_F(Watch, OnAFullDiskTheLogStaysWholeAndTakesTheEventsInOrderOnceThereIsRoom) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    logFolder = disk.path();
    auto watch = make();
    hub.publish(Read(0, {{4, 3100}}));
    QCoreApplication::processEvents();
    // Heading and first raise, kept byte for byte to show that a failed write leaves nothing
    // behind.
    const QByteArray before = disk.read(QStringLiteral("alarms.csv"));
    ASSERT_EQ(LogLines(watch->logPath()).size(), 2);
    disk.fill();

    // More than the page of the file that the disk still holds.
    for (int second = 1; second <= 60; ++second)
        hub.publish(second % 2 ? Read(second) : Read(second, {{4, 3100}}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch->logProblem().isEmpty());
    EXPECT_EQ(disk.read(QStringLiteral("alarms.csv")), before) << "no half line";
    // Odd seconds read 25.00 and clear, even seconds read 31.00 and raise again, so 60 reads leave
    // 60 events waiting.
    EXPECT_EQ(watch->logWaiting(), 60);

    // Makes room by deleting the files that names() does not list; hidden ones are looked through
    // as well.
    for (const QString& name : QDir(disk.path()).entryList(QDir::Files | QDir::Hidden))
        if (!disk.names().contains(name)) QFile::remove(disk.filePath(name));
    watch->writeLog();
    EXPECT_TRUE(watch->logProblem().isEmpty());
    const QStringList lines = LogLines(watch->logPath());
    ASSERT_EQ(lines.size(), 62);
    for (int k = 2; k < 62; ++k) {
        EXPECT_TRUE(lines[k].contains(k % 2 ? QStringLiteral(",报警,21,4,")
                                            : QStringLiteral(",恢复,21,4,")))
            << k;
    }
}

TEST_F(Watch, WritesWhatWaitsWhenTheWindowGoes) {
    auto watch = make();
    const QString path = watch->logPath();
    hub.publish(Read(0, {{4, 3100}}));
    // No events are processed in this test, so the line can only be written as the watch is
    // destroyed. The hub lives on and must not keep it as a subscriber. The path was taken earlier
    // because the watch is gone by then.
    watch.reset();
    EXPECT_EQ(LogLines(path).size(), 2);
    EXPECT_EQ(hub.subscribers(), 0);
}

}  // namespace
