/*
 * Turns a text export into a PNG chart in one pass: the options are checked first, then the export
 * is read, parsed into a series, drawn in memory and written out. Run keeps this order and ends at
 * the first step that fails, with a problem on standard error and the exit code of its kind:
 * BadUsage for the options, Failure for the files and the picture. Even the closing line of
 * success goes to standard error.
 */
#include "ChartCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "FileErrors.h"
#include "InputFiles.h"
#include "RecordPicture.h"
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ChartCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ChartCommand)
};

// Hands the exit code back, so a failing step reports and leaves in one return statement.
int Refuse(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("chart");
    spec.summary = Texts::tr(
        "把文本导出文件（“导出数据为记事本TXT”或 download --txt 写的）中的记录按各自的日期\n"
        "画成曲线图，存为 PNG 图片，与窗口“记录曲线”保存的图片相同。不需要显示器。");
    spec.operand = QStringLiteral("FILE.txt");
    // Operand 0 is a file name, so ParseOptions passes it through FileArgument.
    spec.fileOperand = 0;
    spec.options = {
        {QStringLiteral("png"), QStringLiteral("OUT.png"), Texts::tr("图片文件，整体写入"),
         OptionSpec::Use::Required, true},
        {QStringLiteral("points"), QStringLiteral("1,2,5"),
         Texts::tr("只画这些测点（1 到 %1，逗号分隔；默认全部）").arg(kChartPoints)},
        {QStringLiteral("width"), QStringLiteral("PX"), Texts::tr("图片宽度（默认 1200）")},
        {QStringLiteral("height"), QStringLiteral("PX"), Texts::tr("图片高度（默认 600）")},
    };
    spec.notes = Texts::tr(
        "文件中损坏的行被跳过，并在标准错误上逐行说明。\n"
        "例：recorder-cli chart /srv/recorder/2026-12-05.txt --png /tmp/records.png --points "
        "1,2\n");
    spec.exitCodes = {UsualExit(ExitCode::Success),
                      {ExitCode::Failure, Texts::tr("文件读不出或其中没有记录，或图片无法写出")},
                      UsualExit(ExitCode::BadUsage)};
    return spec;
}

// Points count from 1 in the option and from 0 in the result: "1,2,5" gives 0, 1, 4. Blanks around
// a number are dropped, but an empty part, as in "1,,2", is no number and refuses the whole list.
// A refusal writes to why unchecked, so why must not be null.
std::optional<std::vector<int>> PointList(const QString& text, QString* why) {
    std::vector<int> points;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool number = false;
        const int point = part.trimmed().toInt(&number);
        if (!number || point < 1 || point > kChartPoints) {
            *why = Texts::tr("--points 的“%1”不是 1 到 %2 之间的测点号。")
                       .arg(part.trimmed())
                       .arg(kChartPoints);
            return std::nullopt;
        }
        // The search is for the stored number: in "2,2" the second 2 looks for 1, which the first
        // one put there.
        if (std::find(points.begin(), points.end(), point - 1) != points.end()) {
            *why = Texts::tr("--points 中测点 %1 给了两次。").arg(point);
            return std::nullopt;
        }
        points.push_back(point - 1);
    }
    return points;
}

int Run(const ParsedOptions& options, const QString& /*programFolder*/) {
    if (options.operand.isEmpty()) {
        return Refuse(Texts::tr("chart 需要一个文本导出文件 FILE.txt。"), ExitCode::BadUsage);
    }
    const QString png = options.value(QStringLiteral("png"));
    // ParseOptions does not notice a missing option, even a Required one, so it is caught here;
    // "--png=" ends here too.
    if (png.isEmpty()) return Refuse(Texts::tr("chart 需要 --png OUT.png。"), ExitCode::BadUsage);
    QString why;
    // A size not given falls back to 1200 or 600. The limit of 8000 also means both fit the int
    // they are cast to for the picture.
    const std::optional<qint64> width =
        options.whole(QStringLiteral("width"), 320, 8000, 1200, &why);
    const std::optional<qint64> height =
        options.whole(QStringLiteral("height"), 200, 8000, 600, &why);
    if (!width || !height) return Refuse(why, ExitCode::BadUsage);
    std::vector<int> points;
    if (options.has(QStringLiteral("points"))) {
        const std::optional<std::vector<int>> given =
            PointList(options.value(QStringLiteral("points")), &why);
        if (!given) return Refuse(why, ExitCode::BadUsage);
        points = *given;
    }

    const QString source = QDir::toNativeSeparators(options.operand);
    const std::optional<QByteArray> text = InputFiles::ReadTextExportFile(options.operand, &why);
    if (!text) return Refuse(why, ExitCode::Failure);
    const RecordSeries series = SeriesFromTextExport(*text);
    // Every damaged line of an export is named; a file that is no export at all, briefly.
    constexpr qsizetype kNamed = 50;
    // With 53 skipped places, 50 are named and one more line counts the other 3.
    for (const QString& skipped : series.skipped.mid(0, kNamed))
        Console::Err(CliTexts::Problem(Texts::tr("“%1”跳过%2").arg(source, skipped)));
    if (series.skipped.size() > kNamed) {
        Console::Err(
            CliTexts::Problem(Texts::tr("“%1”另有 %2 处跳过")
                                  .arg(source, QString::number(series.skipped.size() - kNamed))));
    }
    // Tested only after the skipped lines are reported, so a file with nothing but damage still
    // shows what was wrong in it.
    if (series.empty()) {
        return Refuse(Texts::tr("“%1”里没有可以画的记录。").arg(source), ExitCode::Failure);
    }
    RecordChartView view = RecordChartView::Whole(
        series, Texts::tr("记录曲线 — %1").arg(QFileInfo(options.operand).fileName()));
    // An empty list means that --points was not given, and the view keeps the points it came with.
    if (!points.empty()) view.points = points;
    // The picture is complete in memory before the target is touched, so a failed drawing leaves
    // an existing file as it was.
    const QByteArray bytes =
        PngBytes(RecordChartImage(series, view, QSize(int(*width), int(*height))));
    if (bytes.isEmpty()) return Refuse(Texts::tr("图片没有生成。"), ExitCode::Failure);
    if (!WholeFileWrite::Replace(png, bytes, &why)) {
        return Refuse(Texts::tr("“%1”没有写成：%2").arg(QDir::toNativeSeparators(png), why),
                      ExitCode::Failure);
    }
    Console::Err(Texts::tr("%1 条记录，%2 个测点，已画到 %3\n")
                     .arg(series.records.size())
                     .arg(view.points.size())
                     .arg(QDir::toNativeSeparators(png)));
    return ToInt(ExitCode::Success);
}

}  // namespace ChartCommand
