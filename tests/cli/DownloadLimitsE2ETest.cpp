// download --limits against the simulator: the periods each point of the records read was
// outside its limits, and a limits file refused before the recorder is asked anything.
#include "CliLineFixture.h"
#include "LimitsFile.h"

#include <QRegularExpression>

namespace {

constexpr int kStation = 21;
constexpr int kPoint = 4;

// Point 4: high 30.00, hysteresis 1.00, raised by two records in a row; point 1, which has no
// sensor in the simulator, low 5.00.
AlarmLimits Limits() {
    AlarmLimits limits;
    StationLimits& station = limits.stations[kStation];
    station.points[kPoint - 1] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 2};
    station.points[0] = PointLimits{.low = 500, .delay = 1};
    return limits;
}

class DownloadWithLimits : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(startSimulator(0));
        // Records 1 to 9 with point 4 at these values.
        for (int hundredths : {2500, 2500, 3100, 3100, 3100, 2950, 2850, 3100, 3100}) {
            ASSERT_TRUE(sim.command(QStringLiteral("set %1 %2").arg(kPoint - 1).arg(hundredths)));
            ASSERT_TRUE(sim.command(QStringLiteral("record")));
        }
        cli.folder.write(QStringLiteral("limits.json"), LimitsFile::Text(Limits()));
    }
    QString path(const char* name) const { return cli.folder.filePath(QString::fromUtf8(name)); }
};

TEST_F(DownloadWithLimits, PrintsEachPeriodOutsideOneALineFromItsFirstRecordToItsClear) {
    const CliResult result = cli.run({"download", "--limits", path("limits.json")});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    const QStringList lines = result.outText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << result.outText().toStdString();
    // Each date as a record's: to the minute.
    static const QRegularExpression date(QStringLiteral("^20\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d$"));
    QStringList withoutDates;
    for (const QString& line : lines) {
        QStringList columns = line.split('\t');
        ASSERT_EQ(columns.size(), 10) << line.toStdString();
        for (int k : {5, 7, 9}) {
            if (columns[k - 1] == "-") {
                EXPECT_EQ(columns[k], "-");
                continue;
            }
            EXPECT_TRUE(date.match(columns[k]).hasMatch()) << line.toStdString();
            columns[k] = QStringLiteral("date");
        }
        withoutDates << columns.join('\t');
    }
    EXPECT_EQ(withoutDates.join('\n'),
              (QStringList{// A missing sensor from the first record on, never "below 5.00".
                           "1\t缺传感器\t-\t-00.01\t1\tdate\t1\tdate\t-\t-",
                           // Raised at the second record outside; 29.50 is not yet clear.
                           "4\t超上限\t30.00\t31.00\t3\tdate\t4\tdate\t7\tdate",
                           "4\t超上限\t30.00\t31.00\t8\tdate\t9\tdate\t-\t-"})
                  .join('\n'));
    EXPECT_TRUE(result.errText().contains(QStringLiteral("9 条记录中有 3 个超出限值的时段")))
        << result.errText().toStdString();
}

TEST_F(DownloadWithLimits, ALimitsFileThatCannotStandIsRefusedNamingItsRowAndNothingIsRead) {
    QByteArray damaged = LimitsFile::Text(Limits());
    damaged.replace("\"low\": null, \"high\": 30.00", "\"low\": 40.00, \"high\": 30.00");
    cli.folder.write(QStringLiteral("limits.json"), damaged);
    const CliResult refused =
        cli.run({"download", "--limits", path("limits.json"), "--txt", path("out.txt")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    for (const QString& part : {QStringLiteral("limits.json"), QStringLiteral("设备 21 测点 4"),
                                QStringLiteral("下限 40.00 高于上限 30.00")})
        EXPECT_TRUE(refused.errText().contains(part)) << refused.errText().toStdString();
    EXPECT_FALSE(cli.folder.exists(QStringLiteral("out.txt")));

    // A file without this recorder's limits has nothing to judge by.
    AlarmLimits other;
    other.stations[7].points[0] = PointLimits{.high = 3000};
    cli.folder.write(QStringLiteral("limits.json"), LimitsFile::Text(other));
    const CliResult none = cli.run({"download", "--limits", path("limits.json")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.errText().contains(QStringLiteral("没有设备 21 的限值")))
        << none.errText().toStdString();
    const CliResult missing = cli.run({"download", "--limits", path("none.json")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errText().contains(QStringLiteral("none.json")));
}

}  // namespace
