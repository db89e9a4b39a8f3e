// recorder-cli report as a process on a real archive, its PDF read back by Poppler: the
// figures it prints against those worked out here from the records of the period.
#include "ArchiveCliFixture.h"
#include "ArchiveFixtures.h"
#include "ExpectedFigures.h"
#include "LimitsFile.h"
#include "PdfRead.h"
#include "Record.h"

using namespace ArchiveFixtures;

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0));

QString Squeezed(const QString& text) {
    return text.simplified();
}

// A record's line of the records table as the text export writes its values.
QString TableLine(int series, const Record& record) {
    QStringList cells{QString::number(series), QString::number(record.number), record.dateText()};
    for (int p = 0; p < 20; ++p)
        cells << FormatHundredths(record.hundredths(p));
    return cells.join(QLatin1Char(' '));
}

TEST_P(ArchiveCli, TheReportsFiguresAreThoseOfTheArchivedRecordsOfThePeriod) {
    // Series 1: records 1 to 100 from 08:00, then the recorder was off for half an hour;
    // point 4 at its lowest and highest, point 3 above its high for six records.
    std::vector<Record> first = MadeRange(1, 100);
    for (const Record& record : MadeRange(101, 200, kStart.addSecs(30 * 60)))
        first.push_back(record);
    first[39].values[3] = std::uint16_t(65536 - 725);
    first[119].values[3] = 0x30FF;
    for (int k = 149; k < 155; ++k)
        first[size_t(k)].values[2] = 3100;
    // Series 2 after a clear, from 13:00.
    const std::vector<Record> second = MadeRange(1, 60, kStart.addSecs(5 * 3600), 1);
    store(QStringLiteral("kiln"), 1, first);
    store(QStringLiteral("kiln"), 2, second);
    AlarmLimits limits;
    PointLimits high;
    high.high = 3000;
    limits.stations[2].points[2] = high;
    cli.folder.write(QStringLiteral("limits.json"), LimitsFile::Text(limits));

    const CliResult result =
        run({"report", "--recorder", "kiln", "--from", "2026-03-01 08:30", "--to",
             "2026-03-01 13:29", "--pdf", path("report.pdf"), "--limits", path("limits.json")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    // The period: records 31 to 200 of the first series, 1 to 30 of the second.
    std::vector<Record> period(first.begin() + 30, first.end());
    period.insert(period.end(), second.begin(), second.begin() + 30);

    const PdfRead pdf = PdfRead::Of(path("report.pdf"));
    ASSERT_TRUE(pdf.ok) << pdf.why.toStdString();
    for (const PdfRead::Font& font : pdf.fonts)
        EXPECT_TRUE(font.embedded && font.unicode) << font.name.toStdString();
    EXPECT_TRUE(result.errText().contains(
        QStringLiteral("200 条记录，%1 页，报告已写入").arg(pdf.pages.size())))
        << result.errText().toStdString();
    ASSERT_GT(pdf.pages.size(), 2);
    const QString front = Squeezed(pdf.pages[0]);
    EXPECT_TRUE(front.contains(QStringLiteral("记录仪：kiln 站号：2"))) << front.toStdString();
    EXPECT_TRUE(front.contains(QStringLiteral("时段：2026-03-01 08:30 至 2026-03-01 13:29")));
    EXPECT_TRUE(front.contains(QStringLiteral("记录：200 条")));
    EXPECT_TRUE(front.contains(QStringLiteral("缺记录：2 处，约 100 条")));
    EXPECT_TRUE(front.contains(QStringLiteral("限值：limits.json，超出限值 1 次")));

    const QString figures = Squeezed(pdf.pages[1]);
    for (int p = 0; p < 20; ++p) {
        const QString row = ExpectedPointRow(period, p).join(QLatin1Char(' '));
        EXPECT_TRUE(figures.contains(row)) << row.toStdString() << "\n" << figures.toStdString();
    }
    EXPECT_TRUE(figures.contains(QStringLiteral("4# 200 -7.25 2026-03-01 08:39 125.43")));
    // Off for half an hour, then the clear.
    EXPECT_TRUE(figures.contains(QStringLiteral("1 2026-03-01 09:39 2026-03-01 10:10 30 31 分钟")));
    EXPECT_TRUE(
        figures.contains(QStringLiteral("2 2026-03-01 11:49 2026-03-01 13:00 70 1 小时 11 分钟")));
    EXPECT_TRUE(figures.contains(
        QStringLiteral("3# 超上限 30.00 31.00 2026-03-01 10:59 2026-03-01 10:59 2026-03-01 11:05")))
        << figures.toStdString();

    // Every record of the period once, on pages that each begin with the table's header.
    QString records;
    for (qsizetype page = 2; page < pdf.pages.size(); ++page) {
        const QString text = Squeezed(pdf.pages[page]);
        EXPECT_TRUE(text.contains(QStringLiteral("轮 条号 日期 1# 2# 3#"))) << page;
        records += text + QLatin1Char('\n');
    }
    for (size_t k = 0; k < period.size(); ++k) {
        const QString line = TableLine(k < 170 ? 1 : 2, period[k]);
        EXPECT_EQ(records.count(line), 1) << line.toStdString();
    }
}

TEST_P(ArchiveCli, AReportThatCannotBeMadeLeavesTheOldFileAsItWas) {
    store(QStringLiteral("kiln"), 1, MadeRange(1, 50));
    store(QStringLiteral("press"), 1, MadeRange(1, 50), std::nullopt);
    cli.folder.write(QStringLiteral("limits.json"), "{\"format\": \"recorder-companion limits\"");
    AlarmLimits limits;
    limits.stations[2].points[0] = PointLimits{};
    cli.folder.write(QStringLiteral("good-limits.json"), LimitsFile::Text(limits));
    cli.folder.write(QStringLiteral("r.pdf"), "the report of last month");
    const QStringList report{"report", "--pdf", path("r.pdf"), "--recorder"};
    struct Case {
        QStringList arguments;
        int exit;
        QString says;
    };
    const std::vector<Case> cases{
        {report + QStringList{"kiln", "--day", "2026-05-01"}, 1, "这个时段没有记录"},
        {report + QStringList{"stove"}, 1, "没有名为“stove”的记录仪"},
        {report + QStringList{"kiln", "--limits", path("limits.json")}, 1, "limits.json"},
        {report + QStringList{"kiln", "--limits", path("none.json")}, 1, "none.json"},
        {report + QStringList{"press", "--limits", path("good-limits.json")}, 2, "--station"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.join(' ').toStdString());
        const CliResult result = run(test.arguments);
        EXPECT_EQ(result.exitCode, test.exit);
        EXPECT_TRUE(result.errText().contains(test.says)) << result.errText().toStdString();
        EXPECT_EQ(cli.folder.read(QStringLiteral("r.pdf")), "the report of last month");
    }
    // The station given, the press is judged by station 2's limits.
    const CliResult judged =
        run(report + QStringList{"press", "--limits", path("good-limits.json"), "--station", "2"});
    EXPECT_EQ(judged.exitCode, 0) << judged.errText().toStdString();
    EXPECT_TRUE(cli.folder.read(QStringLiteral("r.pdf")).startsWith("%PDF"));
}

}  // namespace
