/*
 * Runs one download from the checks to the exit code. Run first refuses bad options, unwritable
 * files, unusable limits and an archive that does not open, and only then opens the link, so a
 * mistake costs no reading time. The reading goes through the link's engine, either by way of the
 * archive or directly, while DownloadProgress shows the progress and collects the records. Those
 * records then feed the exports and the list of periods outside the limits, and the reports of
 * each stage are weighed into a single exit code.
 */
#include "DownloadCommand.h"
#include "CliTexts.h"

#include "AlarmTexts.h"
#include "ArchivedDownload.h"
#include "Console.h"
#include "DownloadArchive.h"
#include "ExitCode.h"
#include "ExportRuns.h"
#include "LimitsFile.h"
#include "LinkOptions.h"
#include "LinkSession.h"
#include "OutputFiles.h"
#include "OutsidePeriodLines.h"
#include "Progress.h"
#include "RecordDownload.h"
#include "RecordProgress.h"
#include "RecorderModel.h"
#include "SharedOptions.h"
#include "TextExport.h"
#include "WholeFile.h"
#include "WorkbookExport.h"

#include <QCoreApplication>

#include <optional>

namespace DownloadCommand {

namespace {

// Gives the free functions here a tr() with the translation context DownloadCommand, the same
// context DownloadArchive names in its translate calls.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(DownloadCommand)
};

// The hidden box txtSensorNum keeps its start value: the built recorder's points a record.
constexpr int kSensors = kBuiltRecorder.points;

const QString kTxt = QStringLiteral("txt");
const QString kXls = QStringLiteral("xls");
const QString kLimits = QStringLiteral("limits");

// Prints the reason and hands the code back, so a check in Run can refuse with a single return
// statement.
int Fail(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

/// The progress on standard error, and the records as they come.
class DownloadProgress : public DownloadObserver {
public:
    // Only a reference to the clock is kept, so the clock must outlive this object; in Run it
    // belongs to the link.
    explicit DownloadProgress(const Clock& clock)
        : clock_(clock),
          progress_([](const QString& text) { Console::Err(text); }, Console::StderrIsTerminal(),
                    Texts::tr("读取记录")) {}

    // The time left as the window's progress box shows it, from the first record on.
    void reading(int number, int count) override {
        // The clock starts at the first record and not in the constructor, so the time spent on
        // Read Count does not distort the estimate.
        if (!startedMs_) startedMs_ = clock_.nowMs();
        // number counts from 1 and is the record now being asked for, so it is not done yet: at
        // number 11 of 100, done is 10.
        const int done = number - 1;
        const qint64 left =
            RecordProgress::EstimatedMsLeft(done, count, clock_.nowMs() - *startedMs_);
        progress_.update(done, count, Texts::tr("剩余 %1").arg(RecordProgress::TimeLeftText(left)));
    }
    // Kept in the order they come; Run uses them for the exports and the periods once the reading
    // is over.
    void recordRead(const Record& record) override { records.push_back(record); }
    void finish(int done, int count) {
        progress_.update(done, count);
        progress_.finish();
    }

    std::vector<Record> records;

private:
    const Clock& clock_;
    std::optional<qint64> startedMs_;
    Progress progress_;
};

/// Writes the exports the options ask for, as the window exports the records just read;
/// false once one fails, with the reason printed.
bool WriteExports(const ParsedOptions& options, const std::vector<Record>& records) {
    // No records is not a failed write: no file is written, the reason is printed, and the exit
    // code is left to the later checks in Run.
    if (records.empty()) {
        Console::Err(CliTexts::Problem(
            Texts::tr("没有读到记录，没有写出文件（%1）").arg(EmptyTextMessage())));
        return true;
    }
    // Read Count filled the count box "条数" with no fewer records than were read: no limit.
    const RecordParse parse = ParseRecords(records, 0, kBuiltRecorder);
    bool ok = true;
    if (options.has(kTxt)) {
        if (const auto failure = WriteWholeFile(options.value(kTxt), TextExportFile(parse))) {
            Console::Err(CliTexts::Problem(Texts::tr("文本文件没有写出：%1").arg(*failure)));
            ok = false;
        }
    }
    // Tried even when the text file failed, so one bad target does not cost the other file and
    // both reasons are printed.
    if (options.has(kXls)) {
        if (const auto failure = RecordWorkbook(parse).saveAs(options.value(kXls))) {
            Console::Err(CliTexts::Problem(Texts::tr("工作簿没有写出：%1").arg(*failure)));
            ok = false;
        }
    }
    return ok;
}

/// The periods each point of the records read was outside its limits, one a line on standard
/// output, and how many on standard error.
void PrintOutsidePeriods(const std::vector<Record>& records, int station,
                         const AlarmLimits& limits) {
    // Only the period lines go to standard output, so a pipe gets nothing but data. With no period
    // it stays empty, and the summary on standard error still says 0.
    const std::vector<OutsidePeriod> periods = OutsidePeriods(records, station, limits);
    for (const OutsidePeriod& period : periods)
        Console::Out(OutsidePeriodLines::Line(period) + QLatin1Char('\n'));
    Console::Err(CliTexts::Problem(Texts::tr("设备 %1 的 %2 条记录中有 %3 个超出限值的时段。")
                                       .arg(station)
                                       .arg(records.size())
                                       .arg(periods.size())));
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("download");
    spec.summary = Texts::tr(
        "读条数，再逐条读取全部记录（回复检查、重试和缺失记录的报告与窗口相同），然后写出\n"
        "与窗口导出格式相同的文本文件和/或 Excel 97-2003 工作簿。文件整体写出：先写临时\n"
        "文件再改名，已有的同名文件被替换。缺少记录时，已读到的记录照常写出，退出码为 5；\n"
        "记录都已读到、但记录仪的应答晚于等待时间时，退出码为 4。");
    spec.options = SharedOptions::Link();
    spec.options << DownloadArchive::Options();
    spec.options << OptionSpec{QStringLiteral("fast"), QString(),
                               Texts::tr("回复完整即结束每次请求（固定等待变为时限）")}
                 << OptionSpec{kTxt, QStringLiteral("FILE"),
                               Texts::tr("文本导出文件（“导出数据为记事本TXT”的格式）"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kXls, QStringLiteral("FILE"),
                               Texts::tr("工作簿文件（“导出数据为EXCEL表格”的格式）"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kLimits, QStringLiteral("FILE"),
                               Texts::tr("报警限值文件：在标准输出列出各测点超出限值的时段"),
                               OptionSpec::Use::Optional, true};
    spec.notes =
        SharedOptions::LinkNotes() +
        Texts::tr(
            "输出文件在读取记录之前先检查能否写出。进度写到标准错误：终端上\n"
            "是进度条和剩余时间，否则每读完约十分之一写一行。\n") +
        Texts::tr(
            "--limits 的时段每段一行，以制表符分隔：测点、超上限/超下限/缺传感器、限值、\n"
            "超出最多的值、第一条超限记录的编号和日期、报警记录的编号和日期、恢复记录的\n"
            "编号和日期（到最后一条仍超限时为 -）。限值文件有错时不读记录，退出码为 1。\n") +
        DownloadArchive::Notes();
    // Starts from the codes 0 to 4 that link commands share. Code 5 gets its line here because its
    // meaning differs from command to command; 6 and 7 come from the archive.
    spec.exitCodes = LinkExits();
    spec.exitCodes << ExitCodeLine{ExitCode::RecordsMissing,
                                   Texts::tr("下载结束时缺少部分记录（已读到的记录照常写出）")};
    spec.exitCodes << UsualExit(ExitCode::ArchiveFailed) << UsualExit(ExitCode::OtherRecorder);
    return spec;
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    using DownloadArchive::kNew;
    using DownloadArchive::kRecorder;
    const bool archiving = options.has(kRecorder);
    if (options.has(kNew) && !archiving) {
        return Fail(Texts::tr("download --new 需要 --recorder NAME：档案按名字记着读到了哪一条。"),
                    ExitCode::BadUsage);
    }
    // A name of blanks alone counts as empty. The request below trims the name in the same way, so
    // what is checked here is what gets used.
    if (archiving && options.value(kRecorder).trimmed().isEmpty())
        return Fail(Texts::tr("--recorder 的名字是空的。"), ExitCode::BadUsage);
    if (!archiving && !options.has(kTxt) && !options.has(kXls) && !options.has(kLimits)) {
        return Fail(
            Texts::tr("download 需要 --txt FILE、--xls FILE 或 --limits FILE（可以同时给），"
                      "或 --recorder NAME。"),
            ExitCode::BadUsage);
    }
    // has() is also true for an option whose value is empty, so being given is not enough to have
    // a file name.
    for (const QString& name : {kTxt, kXls, kLimits}) {
        if (options.has(name) && options.value(name).isEmpty()) {
            return Fail(Texts::tr("--%1 的文件名是空的。").arg(name), ExitCode::BadUsage);
        }
    }
    if (options.has(kTxt) && options.has(kXls) &&
        OutputFiles::SameFile(options.value(kTxt), options.value(kXls))) {
        // The workbook would replace the text file just written, and the run would pass.
        return Fail(Texts::tr("--txt 和 --xls 是同一个文件“%1”，请给两个不同的文件名。")
                        .arg(options.value(kXls)),
                    ExitCode::BadUsage);
    }
    // The limits file is left out because it is read, not written.
    for (const QString& name : {kTxt, kXls}) {
        if (!options.has(name)) continue;
        // A night's download must not be read only to find that it cannot be kept.
        if (const auto why = OutputFiles::CannotWrite(options.value(name))) {
            // Both values go in with one arg call, so a "%2" inside the option's value or the
            // reason is not taken for a placeholder.
            return Fail(Texts::tr("--%1 的文件不能写出，没有读取记录：%2").arg(name, *why),
                        ExitCode::Failure);
        }
    }
    std::optional<AlarmLimits> limits;
    if (options.has(kLimits)) {
        // Refused whole before the recorder is asked anything: no period from half a file.
        auto loaded = LimitsFile::Load(options.value(kLimits), kBuiltRecorder);
        if (const auto* problems = std::get_if<LimitsProblems>(&loaded))
            return Fail(Texts::tr("限值文件“%1”不能使用，没有读取记录：\n%2")
                            .arg(options.value(kLimits), LimitsProblemsText(*problems)),
                        ExitCode::Failure);
        limits = std::get<AlarmLimits>(std::move(loaded));
    }
    // The same for the archive: one that cannot be opened is said before the line is asked.
    std::unique_ptr<Archive> archive;
    if (archiving) {
        auto opened = DownloadArchive::Open(programFolder);
        // Open has already printed the reason; only the code is passed on.
        if (const int* failed = std::get_if<int>(&opened)) return *failed;
        archive = std::move(std::get<std::unique_ptr<Archive>>(opened));
    }
    auto opened = OpenLinkFor(options, programFolder);
    if (const ExitCode* failed = std::get_if<ExitCode>(&opened)) return ToInt(*failed);
    // A reference into the variant opened, which owns the session: opened must stay in place until
    // Run returns.
    LinkSession& link = *std::get<std::unique_ptr<LinkSession>>(opened);
    const std::uint8_t address = link.station();
    // The station is known only from the open link, so this check cannot be made when the limits
    // file is loaded. It still comes before the first request for a record.
    if (limits && !limits->station(address))
        return Fail(Texts::tr("限值文件“%1”中没有设备 %2 的限值，没有读取记录。")
                        .arg(options.value(kLimits), QString::number(address)),
                    ExitCode::Failure);
    link.engine().setEndOnWholeReply(options.has(QStringLiteral("fast")));

    ArchivedDownloadRequest request;
    request.recorder = options.value(kRecorder).trimmed();
    request.source = RecordSource{address, kSensors};
    request.onlyNew = options.has(kNew);
    request.program = QStringLiteral("recorder-cli");
    request.user = qEnvironmentVariable("USER");
    request.line = link.choice().device;
    ArchivedDownloadReport archived;
    // Declared outside the submitted work because its records are needed after the reading ends.
    DownloadProgress progress(link.clock());
    // The work captures the locals of Run by reference, and archived and progress are read right
    // after this call. submit must therefore not return before the work is done.
    link.engine().submit([&] {
        RecordDownload download(link.engine());
        if (archive) {
            // The command line cannot ask: another recorder under the name is refused.
            archived = RunArchivedDownload(link.engine(), download, archive.get(), {}, request,
                                           progress, {});
        } else {
            // Without an archive the same report is filled by hand, count first and then the
            // records, so the code below need not know which way was taken. If the count fails,
            // the download part keeps its initial values.
            archived.countRead = ReadStoredCount(link.engine(), address, kSensors);
            if (!archived.countRead.count) return;
            archived.count = *archived.countRead.count;
            archived.download = download.readAll(request.source, archived.count, progress);
        }
        const DownloadReport& report = archived.download;
        // Missing records count as dealt with, so the bar can reach its end: 97 read and 3 missing
        // of 100 shows 100 of 100. With a count of 0 no progress was begun and none is finished.
        if (report.count > 0)
            progress.finish(report.read + int(report.missing.size()), report.count);
    });
    const CountReading& count = archived.countRead;
    // Must come before anything that uses the count. A lost line gives 3, a count that is too high
    // gives 1, and any other fault gives 4.
    if (!count.count) {
        if (count.fault == CountReading::Fault::LineLost)
            return Fail(link.choice().lost(), ExitCode::PortNotOpen);
        return Fail(
            ArchivedDownloadWords::CountProblem(count, address, kSensors),
            count.fault == CountReading::Fault::TooHigh ? ExitCode::Failure : ExitCode::NoAnswer);
    }
    if (archived.end == ArchivedDownloadReport::End::LineLost)
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    // 0 without an archive, so the choice of exit code at the end passes over it.
    const int archiveCode =
        archive ? DownloadArchive::Report(archived, request.recorder, archive->where()) : 0;
    // Nothing was read: the archive said why.
    if (request.onlyNew && archived.end != ArchivedDownloadReport::End::Read) return archiveCode;

    // Without --new the run comes here even when the archive refused the records: those already
    // read still go to the files, and archiveCode is returned at the end.
    const DownloadReport& report = archived.download;
    const bool exports = options.has(kTxt) || options.has(kXls);
    // Also true when no export was asked for, so a run with only --limits or --recorder is not
    // taken for a failed write.
    const bool written = !exports || WriteExports(options, progress.records);
    if (limits) PrintOutsidePeriods(progress.records, address, *limits);
    // The records read went to the files, not to a box of the window.
    const QString problems =
        DownloadProblems(report, written && exports ? Texts::tr("写出的文件中") : QString());
    if (!problems.isEmpty()) Console::Err(CliTexts::Problem(problems));
    // With --new the range read is part of the total: first 41 and count 10 give records 41 to 50,
    // while archived.count is everything the recorder holds.
    if (request.onlyNew) {
        Console::Err(CliTexts::Problem(
            Texts::tr("设备 %1 共有 %2 条记录，读了第 %3 至 %4 条，读到 %5 条，重试 %6 次。")
                .arg(address)
                .arg(archived.count)
                .arg(report.first)
                .arg(report.first + report.count - 1)
                .arg(report.read)
                .arg(report.retries)));
    } else {
        Console::Err(CliTexts::Problem(Texts::tr("设备 %1 共有 %2 条记录，读到 %3 条，重试 %4 次。")
                                           .arg(address)
                                           .arg(archived.count)
                                           .arg(report.read)
                                           .arg(report.retries)));
    }
    // The first match wins, so the order ranks the problems: file not written (1), archive (6 or
    // 7), line lost (3), records missing (5), late answers (4). A download that lost the line and
    // lacks records gives 3, and a failed export hides both.
    if (!written) return ToInt(ExitCode::Failure);
    if (archiveCode != 0) return archiveCode;
    // Record numbers start at 1, so 0 means the line held.
    if (report.lineLostAt > 0) return ToInt(ExitCode::PortNotOpen);
    if (!report.missing.empty()) return ToInt(ExitCode::RecordsMissing);
    // Every record came, but the recorder answers later than the wait: not a clean run.
    if (report.late.count > 0) return ToInt(ExitCode::NoAnswer);
    return ToInt(ExitCode::Success);
}

}  // namespace DownloadCommand
