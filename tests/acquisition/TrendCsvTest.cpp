/*
 * Checks the way of a trend history into a CSV file in its three steps: picking the reads and
 * points that become lines, joining the lines into the bytes of a file, and putting those bytes on
 * the disk whole or not at all.
 */
#include "LiveReads.h"
#include "TrendCsv.h"
#include "TrendHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text carries no zone and is parsed as local time, so the expected lines hold in whatever
// zone the tests run.
qint64 At(const char* localTime) {
    return QDateTime::fromString(QString::fromLatin1(localTime), Qt::ISODateWithMs)
        .toMSecsSinceEpoch();
}

TEST(TrendCsv, OneLineAReadAndAPointWithAnEmptyValueWhereItDidNotCome) {
    TrendHistory history;
    history.add(LiveRead(At("2026-12-31T08:00:00.250"), 2, 20, {{0, 0}, {2, -25535}}));
    history.add(LiveRead(At("2026-12-31T08:00:01.000"), 3, 20, {{0, 999}}));  // another station
    history.add(LiveRead(At("2026-12-31T08:00:02.000"), 2, 20));              // silent
    history.add(LiveRead(At("2026-12-31T08:00:03.000"), 2, 1, {{0, 2500}}));  // point 3 not asked

    const QStringList lines = TrendCsvLines(history, 2, {0, 2}, At("2026-12-31T08:00:00.000"),
                                            At("2026-12-31T08:00:03.000"));
    // Points count from 0 in the history and from 1 in the file, so index 2 is 3#. Both ends of
    // the time range belong to it: the read at 08:00:03.000 is written, with no line for the point
    // it did not ask for.
    EXPECT_EQ(lines, (QStringList{
                         "2026-12-31 08:00:00.250,2,1#,00.00",
                         "2026-12-31 08:00:00.250,2,3#,-255.35",
                         "2026-12-31 08:00:02.000,2,1#,",
                         "2026-12-31 08:00:02.000,2,3#,",
                         "2026-12-31 08:00:03.000,2,1#,25.00",
                     }));
}

TEST(TrendCsv, TakesOnlyTheTimeShown) {
    TrendHistory history;
    for (int i = 0; i < 5; ++i)
        history.add(LiveRead(1000 * i, 1, 1, {{0, 100}}));
    EXPECT_EQ(TrendCsvLines(history, 1, {0}, 1000, 3000).size(), 3);
    EXPECT_TRUE(TrendCsvLines(history, 1, {0}, 5000, 9000).isEmpty());
}

TEST(TrendCsv, FileIsUtf8WithAHeaderAndCrLfLines) {
    const QByteArray file = TrendCsvFile({"a", "b"});
    EXPECT_EQ(file, QByteArray("\xEF\xBB\xBF") + TrendCsvHeader().toUtf8() + "\r\na\r\nb\r\n");
    EXPECT_EQ(TrendCsvHeader(), QStringLiteral("时间,设备地址,测点,数值"));
}

TEST(WriteWholeFile, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("trend.csv");
    QString why;
    ASSERT_TRUE(WriteWholeFile(path, "old", &why)) << why.toStdString();
    ASSERT_TRUE(WriteWholeFile(path, "new contents", &why)) << why.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new contents"));
    // A temporary file left beside the finished one would show up in this listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"trend.csv"});
}

TEST(WriteWholeFile, AFailureSaysWhyAndLeavesNoHalfFile) {
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(WriteWholeFile(dir.filePath("no-such-folder/trend.csv"), "x", &why));
    EXPECT_FALSE(why.isEmpty());

    // A folder where the file should go: the rename at the end fails, and the temporary goes.
    ASSERT_TRUE(QDir(dir.path()).mkdir("trend.csv"));
    // Cleared so that the text checked below can only come from the second failure.
    why.clear();
    EXPECT_FALSE(WriteWholeFile(dir.filePath("trend.csv"), "new", &why));
    EXPECT_FALSE(why.isEmpty());
    // Hidden entries are listed too, so a leftover with a dot name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"trend.csv"});
}

}  // namespace
