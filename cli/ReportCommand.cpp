/*
 * Makes the PDF report of one recorder and period. Run refuses bad options, an unusable output
 * file and a missing font before it opens the archive, so that mistakes show before the long work.
 * It then gathers limits, station and records in a ReportSource, which is laid out in pages, drawn
 * in memory and written to the file last. Refusals go to standard error, and each step that fails
 * returns its exit code at once.
 */
#include "ReportCommand.h"

#include "AlarmTexts.h"
#include "ArchiveOptions.h"
#include "ArchiveTexts.h"
#include "Console.h"
#include "ExitCode.h"
#include "LimitsFile.h"
#include "OutputFiles.h"
#include "Progress.h"
#include "ReportPdf.h"
#include "SharedOptions.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace ReportCommand {

namespace {

// The option names are shared by Spec and Run, so that the option declared and the one looked up
// cannot drift apart.
const QString kRecorder = QStringLiteral("recorder");
const QString kPdf = QStringLiteral("pdf");
const QString kLimits = QStringLiteral("limits");
const QString kStation = QStringLiteral("station");
// Fewer pages are drawn in well under a second.
constexpr size_t kPagesShown = 100;

// Returns the exit code as a number, so that a caller can report and leave in one return
// statement.
int Refuse(const QString& why, ExitCode code) {
    Console::Err(ArchiveTexts::tr("recorder-cli：%1\n").arg(why));
    return ToInt(code);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("report");
    spec.summary = ArchiveTexts::tr(
        "从记录档案中取一台记录仪在一个时段的记录，写成可以打印的 PDF 报告（A4 横向）：\n"
        "记录仪的名字和站号、时段、记录曲线、各测点的最小值、最大值、平均值和极值出现的时间、\n"
        "缺记录的地方、给了 --limits 时超出限值的时候，以及全部记录的表格（每页都有表头）。\n"
        "中文字体嵌入文件中。不需要显示器。");
    spec.options = {ArchiveOptions::Recorder(OptionSpec::Use::Required)};
    spec.options << ArchiveOptions::Period();
    // The last entry of SharedOptions::Link() is the folder option, the only one of that list
    // which fits a command that opens no port. This depends on the order of that list.
    spec.options << OptionSpec{kPdf, QStringLiteral("FILE"), ArchiveTexts::tr("报告文件，整体写入"),
                               OptionSpec::Use::Required, true}
                 << OptionSpec{kLimits, QStringLiteral("FILE"),
                               ArchiveTexts::tr(
                                   "限值文件（如程序目录的 limits.json）：按它判断超出限值的时候"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kStation, QStringLiteral("N"),
                               ArchiveTexts::tr("按哪个站号的限值判断（默认为档案中记录仪的站号）")}
                 << SharedOptions::Link().last();
    spec.notes = ArchiveOptions::PeriodNotes() +
                 ArchiveTexts::tr(
                     "例：recorder-cli report --recorder kiln --month 2026-03 --pdf "
                     "/srv/recorder/2026-03.pdf --limits limits.json\n");
    spec.exitCodes = {
        UsualExit(ExitCode::Success),
        {ExitCode::Failure,
         ArchiveTexts::tr(
             "没有这台记录仪、时段内没有记录、限值文件不能用、没有中文字体，或报告无法写出")},
        UsualExit(ExitCode::BadUsage),
        UsualExit(ExitCode::ArchiveFailed)};
    return spec;
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    const QString name = options.value(kRecorder);
    const QString pdf = options.value(kPdf);
    // An empty name or file is refused here, before it can reach the archive lookup or the checks
    // of the output file.
    if (name.isEmpty())
        return Refuse(ArchiveTexts::tr("report 需要 --recorder NAME。"), ExitCode::BadUsage);
    if (pdf.isEmpty())
        return Refuse(ArchiveTexts::tr("report 需要 --pdf FILE。"), ExitCode::BadUsage);
    if (options.has(kLimits) && options.value(kLimits).isEmpty())
        return Refuse(ArchiveTexts::tr("--limits 的文件名是空的。"), ExitCode::BadUsage);
    QString why;
    // The default 0 lies outside 1 to 247 and so marks a station that was not given; the test for
    // more than 0 further down relies on it.
    const std::optional<qint64> station = options.whole(kStation, 1, 247, 0, &why);
    if (!station) return Refuse(why, ExitCode::BadUsage);
    auto given = ArchiveOptions::PeriodOf(options, QDate::currentDate());
    if (const QString* bad = std::get_if<QString>(&given)) return Refuse(*bad, ExitCode::BadUsage);
    const auto& period = std::get<ArchiveOptions::ArchivePeriod>(given);
    // Both names may lead to one file, and writing the report would then destroy the limits it was
    // judged by.
    if (options.has(kLimits) && OutputFiles::SameFile(pdf, options.value(kLimits)))
        return Refuse(ArchiveTexts::tr("“%1”是限值文件，不能同时写成报告。").arg(Shown(pdf)),
                      ExitCode::Failure);
    if (const std::optional<QString> why = ArchiveOptions::OutputIsArchive(programFolder, pdf))
        return Refuse(*why, ExitCode::Failure);
    if (const std::optional<QString> cannot = OutputFiles::CannotWrite(pdf))
        return Refuse(*cannot, ExitCode::Failure);
    // Also checked ahead of the archive: without a Chinese font the drawing could not succeed,
    // whatever the records are.
    if (!ReportFontFamily())
        return Refuse(Describe(ReportPdfProblem{ReportPdfProblem::Kind::NoChineseFont}),
                      ExitCode::Failure);

    ReportSource source;
    source.recorder = name;
    source.from = period.from;
    source.to = period.to;
    source.made = QDateTime::currentDateTime();
    if (options.has(kLimits)) {
        const QString path = options.value(kLimits);
        auto loaded = LimitsFile::Load(path, kBuiltRecorder);
        // A limits file with problems stops the report instead of being left out, since a report
        // without its alarms would look as if no limit had been passed.
        if (const auto* problems = std::get_if<LimitsProblems>(&loaded))
            return Refuse(ArchiveTexts::tr("限值文件“%1”不能使用，没有生成报告：\n%2")
                              .arg(Shown(path), LimitsProblemsText(*problems)),
                          ExitCode::Failure);
        source.limits = std::get<AlarmLimits>(loaded);
        // Only the file's name goes into the report, without the folders of this computer.
        source.limitsFile = QFileInfo(path).fileName();
    }

    auto opened = ArchiveOptions::Open(programFolder, false);
    // An int in this result, or in that of Find below, is already an exit code and is passed on
    // unchanged.
    if (const int* failed = std::get_if<int>(&opened)) return *failed;
    Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
    auto facts = ArchiveOptions::Find(archive, name);
    if (const int* failed = std::get_if<int>(&facts)) return *failed;
    source.station = std::get<RecorderFacts>(facts).station;
    // The option wins over the archive: with station 3 recorded and --station 5 given, the limits
    // of 5 are used.
    if (*station > 0) source.station = int(*station);
    // The station is needed to choose the limits. Without a limits file a recorder of unknown
    // station still gets its report.
    if (source.limits && !source.station)
        return Refuse(
            ArchiveTexts::tr(
                "档案中没有记录仪“%1”的站号，不知道按哪一站的限值判断：请用 --station N。")
                .arg(name),
            ExitCode::BadUsage);
    auto read = archive.records(name, period.fromKey, period.toKey);
    if (auto* problem = std::get_if<ArchiveProblem>(&read)) return ArchiveOptions::Fail(*problem);
    source.records = std::move(std::get<std::vector<ArchivedRecord>>(read));
    source.archive = archive.where();
    if (source.records.empty())
        return Refuse(ArchiveTexts::tr("记录仪“%1”在这个时段没有记录，没有生成报告。").arg(name),
                      ExitCode::Failure);

    // Counted now because the next line moves source away; its records must not be used after
    // that.
    const size_t records = source.records.size();
    const ReportLayout layout = LayOutReport(std::move(source));
    // A report of many pages takes seconds: its pages are counted as they are drawn.
    std::optional<Progress> progress;
    // Below kPagesShown progress stays empty, and both the callback and the finish() below then do
    // nothing.
    if (layout.pages.size() >= kPagesShown)
        progress.emplace([](const QString& text) { Console::Err(text); },
                         Console::StderrIsTerminal(), ArchiveTexts::tr("绘制报告"));
    // The callback returns true on every call, so this command never asks for the drawing to stop.
    auto drawn = ReportPdf(layout, ArchiveTexts::tr("记录报告 %1 %2").arg(name, layout.period),
                           [&](size_t done, size_t pages) {
                               if (progress) progress->update(int(done), int(pages));
                               return true;
                           });
    if (progress) progress->finish();
    if (auto* problem = std::get_if<ReportPdfProblem>(&drawn))
        return Refuse(Describe(*problem), ExitCode::Failure);
    // The PDF is complete in memory by now, so a drawing that failed has not touched the file at
    // this path.
    if (const std::optional<QString> failure = WriteWholeFile(pdf, std::get<QByteArray>(drawn)))
        return Refuse(*failure, ExitCode::Failure);
    // The closing message goes to standard error like the refusals; nothing here writes to
    // standard output.
    Console::Err(ArchiveTexts::tr("%1 条记录，%2 页，报告已写入 %3\n")
                     .arg(records)
                     .arg(layout.pages.size())
                     .arg(Shown(pdf)));
    return ToInt(ExitCode::Success);
}

}  // namespace ReportCommand
