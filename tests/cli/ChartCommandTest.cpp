/*
 * Runs the installed recorder-cli as a child process and judges it by its exit code, its two
 * output streams and the PNG it leaves. Each of these tests has a CliInstall of its own, writes
 * its input files there and names them by full path, or by a bare name that resolves in that same
 * folder. The generated export carries one damaged line, so a good run has both a chart to draw
 * and a line to report. The refusals come from a table whose placeholders become paths at run
 * time. The point list alone is checked by calling its parser directly.
 */
#include "ChartCommand.h"
#include "CliProcess.h"
#include "CurvePaint.h"
#include "Record.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A text export of ten records a minute apart: point k holds k units plus the minute, so
// each point's curve lies apart from the others; the third line is damaged by hand.
QByteArray TextExport() {
    QByteArray file;
    for (int i = 0; i < 10; ++i) {
        QString line = QStringLiteral("\"2026-12-05 09:%1  ").arg(i, 2, 10, QLatin1Char('0'));
        // Point k runs from k * 500 to k * 500 + 90 hundredths over the ten minutes, so the next
        // curve begins 410 above its highest value. Point 2 at minute 3, for example, is written
        // from 1030.
        for (int k = 0; k < 20; ++k)
            line += FormatHundredths(k * 500 + i * 10) + QLatin1Char(' ');
        file += (line + QStringLiteral("@%1\"\r\n").arg(i + 1)).toUtf8();
    }
    file.replace("\"2026-12-05 09:02", "\"2026-12-05 09:0x");
    return file;
}

// One pixel of exactly this colour is enough. The comparison includes alpha, which is opaque in
// colour.rgb(), so a pixel blended with the background does not count. A null image has no pixels
// and gives false.
bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) return true;
    return false;
}

TEST(ChartCommand, DrawsThePointsAskedForAndNamesTheLinesItSkipped) {
    CliInstall cli;
    cli.folder.write(QStringLiteral("records.txt"), TextExport());
    const QString png = cli.folder.filePath(QStringLiteral("records.png"));
    const CliResult result = cli.run({"chart", cli.folder.filePath(QStringLiteral("records.txt")),
                                      "--png", png, "--points", "2,5"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("第 3 行")))
        << result.errText().toStdString();
    // Ten rows less the damaged one make 9 records, and "2,5" makes 2 points. The summary is
    // looked for on standard error, like the skipped line.
    EXPECT_TRUE(result.errText().contains(QStringLiteral("9 条记录，2 个测点")));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 600));
    // Points count from 1 on the command line and from 0 in PointColor, so "2,5" must show colours
    // 1 and 4. Colours 0 and 2 belong to points 1 and 3, which were not asked for.
    EXPECT_TRUE(HasColour(image, PointColor(1)));
    EXPECT_TRUE(HasColour(image, PointColor(4)));
    EXPECT_FALSE(HasColour(image, PointColor(0)));
    EXPECT_FALSE(HasColour(image, PointColor(2)));

    // This run writes to the same PNG, so the size check passes only if the earlier 1200 by 600
    // picture was replaced.
    const CliResult sized = cli.run({"chart", cli.folder.filePath(QStringLiteral("records.txt")),
                                     "--png", png, "--width", "640", "--height", "320"});
    ASSERT_EQ(sized.exitCode, 0) << sized.errText().toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(640, 320));
}

// One command line that must be refused. The field what becomes the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct Refusal {
    const char* what;
    QStringList arguments;  // after "chart"; FILE and OUT stand for the files
    int exitCode;
    QString says;
};

class ChartRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ChartRefuses, WithAReasonAndWritesNothing) {
    CliInstall cli;
    cli.folder.write(QStringLiteral("records.txt"), TextExport());
    cli.folder.write(QStringLiteral("notes.txt"), "shopping list\r\n");
    QStringList arguments{QStringLiteral("chart")};
    // Taken by value because replace() changes it, while the parameter is const. The placeholders
    // are replaced inside longer words too: "FILE.gone" becomes the path of records.txt with .gone
    // after it, a file that does not exist.
    for (QString argument : GetParam().arguments) {
        argument.replace(QStringLiteral("FILE"),
                         cli.folder.filePath(QStringLiteral("records.txt")));
        argument.replace(QStringLiteral("NOTES"), cli.folder.filePath(QStringLiteral("notes.txt")));
        argument.replace(QStringLiteral("OUT"), cli.folder.filePath(QStringLiteral("out.png")));
        arguments << argument;
    }
    const CliResult result = cli.run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(GetParam().says)) << result.errText().toStdString();
    // OUT always becomes this path, so a refused run that still left a picture is caught here.
    EXPECT_FALSE(QFile::exists(cli.folder.filePath(QStringLiteral("out.png"))));
}

// Exit code 2 goes with a wrong command line and 1 with files that cannot be read, drawn or
// written. The expected text is not substituted: "FILE.txt" in the first case is sought literally.
// In the last case OUT/x.png lies in a folder out.png that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRefuses,
    ::testing::Values(
        Refusal{"no_file", {"--png", "OUT"}, 2, QStringLiteral("FILE.txt")},
        Refusal{"no_png", {"FILE"}, 2, QStringLiteral("--png")},
        Refusal{"point_zero",
                {"FILE", "--png", "OUT", "--points", "0,2"},
                2,
                QStringLiteral("“0”不是 1 到 20")},
        Refusal{"point_twice",
                {"FILE", "--png", "OUT", "--points", "3,3"},
                2,
                QStringLiteral("测点 3 给了两次")},
        Refusal{"two_files", {"FILE", "FILE", "--png", "OUT"}, 2, QStringLiteral("不认识参数")},
        Refusal{"no_records", {"NOTES", "--png", "OUT"}, 1, QStringLiteral("没有可以画的记录")},
        // A device that never ends is read up to the largest export, not until memory ends.
        Refusal{"endless_device", {"/dev/zero", "--png", "OUT"}, 1, QStringLiteral("太大")},
        Refusal{"missing_file",
                {"FILE.gone", "--png", "OUT"},
                1,
                QStringLiteral("打不开：没有这个文件或文件夹")},
        Refusal{"a_folder",
                {".", "--png", "OUT"},
                1,
                QStringLiteral("打不开：这是一个文件夹，不是文件")},
        Refusal{"folder_not_there", {"FILE", "--png", "OUT/x.png"}, 1, QStringLiteral("没有写成")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChartCommand, ANameStartingWithAColonIsAFileInTheWorkingFolder) {
    // Written as "./:name": the test's own folder would take ":name" for a resource too.
    CliInstall cli;
    cli.folder.write(QStringLiteral("./:records.txt"), TextExport());
    // The bare names resolve in the program folder, because CliInstall::run makes it the child's
    // working folder.
    const CliResult result = cli.run({"chart", ":records.txt", "--png", ":records.png"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_FALSE(QImage(cli.folder.filePath(QStringLiteral("./:records.png"))).isNull());
    // The skipped line named with a separator, in the file's own words.
    EXPECT_TRUE(result.errText().contains(QStringLiteral("跳过第 3 行：")))
        << result.errText().toStdString();

    // And the collector's file the same.
    cli.folder.write(QStringLiteral("./:c.json"),
                     R"({"lines": [{"device": "/dev/ttyS0", "stations": [1]}],
                         "broker": {"host": "mqtt.local"}})");
    const CliResult check = cli.run({"collect", "--check", ":c.json"});
    EXPECT_EQ(check.exitCode, 0) << check.errText().toStdString();
    EXPECT_TRUE(check.outText().contains(QStringLiteral("正确"))) << check.outText().toStdString();

    // A name with a "%2" of its own is shown as given, the counts after it in their places.
    cli.folder.write(QStringLiteral("hall%2.json"), cli.folder.read(QStringLiteral("./:c.json")));
    // If the message were filled one marker at a time, the "%2" inside the name would take the
    // next value. The whole sentence is therefore compared. The broker entry gives only a host, so
    // the 1883 shown is the port filled in for it.
    const CliResult marked = cli.run({"collect", "--check", "hall%2.json"});
    EXPECT_EQ(marked.exitCode, 0) << marked.errText().toStdString();
    EXPECT_TRUE(marked.outText().contains(
        QStringLiteral("“hall%2.json”正确：1 条线路，1 台记录仪，代理服务器 mqtt.local:1883。")))
        << marked.outText().toStdString();
}

TEST(ProgramVersion, IsPrintedOnStandardOutput) {
    CliInstall cli;
    const CliResult result = cli.run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // The name must open the output and be followed by at least two numbers joined by a dot:
    // "recorder-cli 1.2-x" would match, "recorder-cli 1" would not.
    EXPECT_TRUE(result.outText().contains(
        QRegularExpression(QStringLiteral("^recorder-cli [0-9]+\\.[0-9]+[^\n]*\n$"))))
        << result.outText().toStdString();
    EXPECT_TRUE(result.err.isEmpty());
}

TEST(ChartCommandPoints, ReadsAListOfPointNumbers) {
    QString why;
    // Numbers typed from 1 come back counted from 0 and in the order typed, so " 20 , 7" gives 19,
    // 6 with the blanks ignored. An empty item, a number above 20 and an empty list give no value.
    EXPECT_EQ(ChartCommand::PointList(QStringLiteral("1,2,5"), &why), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(ChartCommand::PointList(QStringLiteral(" 20 , 7"), &why), (std::vector<int>{19, 6}));
    EXPECT_FALSE(ChartCommand::PointList(QStringLiteral("1,,2"), &why).has_value());
    EXPECT_FALSE(ChartCommand::PointList(QStringLiteral("21"), &why).has_value());
    EXPECT_FALSE(ChartCommand::PointList(QString(), &why).has_value());
}

}  // namespace
