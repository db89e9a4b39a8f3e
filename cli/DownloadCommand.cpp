#include "DownloadCommand.h"

#include "ArchivedDownload.h"
#include "Console.h"
#include "DownloadArchive.h"
#include "ExitCode.h"
#include "ExportRuns.h"
#include "LinkOptions.h"
#include "LinkSession.h"
#include "OutputFiles.h"
#include "Progress.h"
#include "RecordDownload.h"
#include "RecordProgress.h"
#include "SharedOptions.h"
#include "TextExport.h"
#include "WholeFile.h"
#include "WorkbookExport.h"

#include <QCoreApplication>

#include <optional>

namespace DownloadCommand {

namespace {

// The hidden box txtSensorNum keeps its start value: 20 values per record.
constexpr int kSensors = 20;

const QString kTxt = QStringLiteral("txt");
const QString kXls = QStringLiteral("xls");

int Fail(const QString& why, ExitCode code) {
    Console::Err(QStringLiteral("recorder-cli：%1\n").arg(why));
    return ToInt(code);
}

/// The progress on standard error, and the records as they come.
class DownloadProgress : public DownloadObserver {
public:
    explicit DownloadProgress(const Clock& clock)
        : clock_(clock),
          progress_([](const QString& text) { Console::Err(text); }, Console::StderrIsTerminal(),
                    QStringLiteral("读取记录")) {}

    // The time left as the window's progress box shows it, from the first record on.
    void reading(int number, int count) override {
        if (!startedMs_) startedMs_ = clock_.nowMs();
        const int done = number - 1;
        const qint64 left =
            RecordProgress::EstimatedMsLeft(done, count, clock_.nowMs() - *startedMs_);
        progress_.update(done, count,
                         QStringLiteral("剩余 %1").arg(RecordProgress::TimeLeftText(left)));
    }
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
    if (records.empty()) {
        Console::Err(QStringLiteral("recorder-cli：没有读到记录，没有写出文件（%1）\n")
                         .arg(EmptyTextMessage()));
        return true;
    }
    // Read Count filled the count box "条数" with no fewer records than were read: no limit.
    const RecordParse parse = ParseRecords(records, 0);
    bool ok = true;
    if (options.has(kTxt)) {
        if (const auto failure = WriteWholeFile(options.value(kTxt), TextExportFile(parse))) {
            Console::Err(QStringLiteral("recorder-cli：文本文件没有写出：%1\n").arg(*failure));
            ok = false;
        }
    }
    if (options.has(kXls)) {
        if (const auto failure = RecordWorkbook(parse).saveAs(options.value(kXls))) {
            Console::Err(QStringLiteral("recorder-cli：工作簿没有写出：%1\n").arg(*failure));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("download");
    spec.summary = QStringLiteral(
        "读条数，再逐条读取全部记录（回复检查、重试和缺失记录的报告与窗口相同），然后写出\n"
        "与窗口导出格式相同的文本文件和/或 Excel 97-2003 工作簿。文件整体写出：先写临时\n"
        "文件再改名，已有的同名文件被替换。缺少记录时，已读到的记录照常写出，退出码为 5；\n"
        "记录都已读到、但记录仪的应答晚于等待时间时，退出码为 4。");
    spec.options = SharedOptions::Link();
    spec.options << DownloadArchive::Options();
    spec.options << OptionSpec{QStringLiteral("fast"), QString(),
                               QStringLiteral("回复完整即结束每次请求（固定等待变为时限）")}
                 << OptionSpec{kTxt, QStringLiteral("FILE"),
                               QStringLiteral("文本导出文件（“导出数据为记事本TXT”的格式）"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kXls, QStringLiteral("FILE"),
                               QStringLiteral("工作簿文件（“导出数据为EXCEL表格”的格式）"),
                               OptionSpec::Use::Optional, true};
    spec.notes = SharedOptions::LinkNotes() +
                 QStringLiteral(
                     "输出文件在读取记录之前先检查能否写出。进度写到标准错误：终端上\n"
                     "是进度条和剩余时间，否则每读完约十分之一写一行。\n") +
                 DownloadArchive::Notes();
    spec.exitCodes = LinkExits();
    spec.exitCodes << ExitCodeLine{
        ExitCode::RecordsMissing, QStringLiteral("下载结束时缺少部分记录（已读到的记录照常写出）")};
    spec.exitCodes << UsualExit(ExitCode::ArchiveFailed) << UsualExit(ExitCode::OtherRecorder);
    return spec;
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    using DownloadArchive::kNew;
    using DownloadArchive::kRecorder;
    const bool archiving = options.has(kRecorder);
    if (options.has(kNew) && !archiving) {
        return Fail(QCoreApplication::translate(
                        "DownloadCommand", "download --new 需要 --recorder NAME：档案按名字记着读到了哪一条。"),
                    ExitCode::BadUsage);
    }
    if (archiving && options.value(kRecorder).trimmed().isEmpty())
        return Fail(QStringLiteral("--recorder 的名字是空的。"), ExitCode::BadUsage);
    if (!archiving && !options.has(kTxt) && !options.has(kXls)) {
        return Fail(QStringLiteral("download 需要 --txt FILE 或 --xls FILE（或两者），或 --recorder NAME。"),
                    ExitCode::BadUsage);
    }
    for (const QString& name : {kTxt, kXls}) {
        if (options.has(name) && options.value(name).isEmpty()) {
            return Fail(QStringLiteral("--%1 的文件名是空的。").arg(name), ExitCode::BadUsage);
        }
    }
    if (options.has(kTxt) && options.has(kXls) &&
        OutputFiles::SameFile(options.value(kTxt), options.value(kXls))) {
        // The workbook would replace the text file just written, and the run would pass.
        return Fail(QStringLiteral("--txt 和 --xls 是同一个文件“%1”，请给两个不同的文件名。")
                        .arg(options.value(kXls)),
                    ExitCode::BadUsage);
    }
    for (const QString& name : {kTxt, kXls}) {
        if (!options.has(name)) continue;
        // A night's download must not be read only to find that it cannot be kept.
        if (const auto why = OutputFiles::CannotWrite(options.value(name))) {
            return Fail(QStringLiteral("--%1 的文件不能写出，没有读取记录：%2").arg(name, *why),
                        ExitCode::Failure);
        }
    }
    // The same for the archive: one that cannot be opened is said before the line is asked.
    std::unique_ptr<Archive> archive;
    if (archiving) {
        auto opened = DownloadArchive::Open(programFolder);
        if (const int* failed = std::get_if<int>(&opened)) return *failed;
        archive = std::move(std::get<std::unique_ptr<Archive>>(opened));
    }
    auto opened = OpenLinkFor(options, programFolder);
    if (const ExitCode* failed = std::get_if<ExitCode>(&opened)) return ToInt(*failed);
    LinkSession& link = *std::get<std::unique_ptr<LinkSession>>(opened);
    const std::uint8_t address = link.station();
    link.engine().setEndOnWholeReply(options.has(QStringLiteral("fast")));

    ArchivedDownloadRequest request;
    request.recorder = options.value(kRecorder).trimmed();
    request.source = RecordSource{address, kSensors};
    request.onlyNew = options.has(kNew);
    request.program = QStringLiteral("recorder-cli");
    request.user = qEnvironmentVariable("USER");
    request.line = link.choice().device;
    ArchivedDownloadReport archived;
    DownloadProgress progress(link.clock());
    link.engine().submit([&] {
        RecordDownload download(link.engine());
        if (archive) {
            // The command line cannot ask: another recorder under the name is refused.
            archived = RunArchivedDownload(link.engine(), download, archive.get(), {}, request,
                                           progress, {});
        } else {
            archived.countRead = ReadStoredCount(link.engine(), address, kSensors);
            if (!archived.countRead.count) return;
            archived.count = *archived.countRead.count;
            archived.download = download.readAll(request.source, archived.count, progress);
        }
        const DownloadReport& report = archived.download;
        if (report.count > 0) progress.finish(report.read + int(report.missing.size()), report.count);
    });
    const CountReading& count = archived.countRead;
    if (!count.count) {
        if (count.fault == CountReading::Fault::LineLost)
            return Fail(link.choice().lost(), ExitCode::PortNotOpen);
        return Fail(ArchivedDownloadWords::CountProblem(count, address, kSensors),
                    count.fault == CountReading::Fault::TooHigh ? ExitCode::Failure
                                                                : ExitCode::NoAnswer);
    }
    if (archived.end == ArchivedDownloadReport::End::LineLost)
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    const int archiveCode =
        archive ? DownloadArchive::Report(archived, request.recorder, archive->where()) : 0;
    // Nothing was read: the archive said why.
    if (request.onlyNew && archived.end != ArchivedDownloadReport::End::Read) return archiveCode;

    const DownloadReport& report = archived.download;
    const bool exporting = options.has(kTxt) || options.has(kXls);
    const bool written = !exporting || WriteExports(options, progress.records);
    // The records read went to the files, not to a box of the window.
    const QString problems = DownloadProblems(
        report, written && exporting ? QStringLiteral("写出的文件中") : QString());
    if (!problems.isEmpty()) Console::Err(QStringLiteral("recorder-cli：%1\n").arg(problems));
    if (request.onlyNew) {
        Console::Err(QCoreApplication::translate(
                         "DownloadCommand",
                         "recorder-cli：设备 %1 共有 %2 条记录，读了第 %3 至 %4 条，读到 %5 条，重试 %6 次。\n")
                         .arg(address)
                         .arg(archived.count)
                         .arg(report.first)
                         .arg(report.first + report.count - 1)
                         .arg(report.read)
                         .arg(report.retries));
    } else {
        Console::Err(QStringLiteral("recorder-cli：设备 %1 共有 %2 条记录，读到 %3 条，重试 %4 次。\n")
                         .arg(address)
                         .arg(archived.count)
                         .arg(report.read)
                         .arg(report.retries));
    }
    if (!written) return ToInt(ExitCode::Failure);
    if (archiveCode != 0) return archiveCode;
    if (report.lineLostAt > 0) return ToInt(ExitCode::PortNotOpen);
    if (!report.missing.empty()) return ToInt(ExitCode::RecordsMissing);
    // Every record came, but the recorder answers later than the wait: not a clean run.
    if (report.late.count > 0) return ToInt(ExitCode::NoAnswer);
    return ToInt(ExitCode::Success);
}

}  // namespace DownloadCommand
