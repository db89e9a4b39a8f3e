/*
 * Ties the download command to the records archive: supplies the archive options and their help,
 * opens the archive before the reading starts, and afterwards turns the outcome into messages on
 * standard error and an exit code. Open comes first and hands the archive to its caller; Report
 * takes the finished report and picks its words by how the download ended.
 */
#include "DownloadArchive.h"

#include "CliTexts.h"
#include "Console.h"
#include "ExitCode.h"
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace DownloadArchive {

namespace {

using End = ArchivedDownloadReport::End;

// Empty text prints nothing, so Report can pass wording on without testing it first.
void Say(const QString& text) {
    if (!text.isEmpty()) Console::Err(CliTexts::Problem(text));
}

}  // namespace

QList<OptionSpec> Options() {
    return {OptionSpec{kNew, QString(),
                       QCoreApplication::translate("DownloadCommand",
                                                   "只读档案中还没有的记录（需要 --recorder）")},
            OptionSpec{kRecorder, QStringLiteral("NAME"),
                       QCoreApplication::translate(
                           "DownloadCommand", "记录仪的名字：读到的记录按这个名字存入记录档案")}};
}

QString Notes() {
    return QCoreApplication::translate(
        "DownloadCommand",
        "给了 --recorder，读到的记录存入程序目录的记录档案（archive.json 指定的 SQLite 文件或\n"
        "PostgreSQL 数据库，默认是 archive.sqlite），每条记录只存一次；--txt 和 --xls 可以不给。\n"
        "--new 先读条数，再把档案中最后一条（第 N 条）向记录仪重读一次：相同就只读第 N+1 条到\n"
        "最后一条；不同、或条数少于 N，说明记录仪清除过记录，从第 1 条起存为新的一段。\n"
        "记录仪的第 1 条记录与档案中同名记录仪的不同（另一台记录仪）时，不存入档案，退出码 7。\n");
}

// Gives either the archive or an exit code whose reason is already printed, so the caller only has
// to return that code.
std::variant<std::unique_ptr<Archive>, int> Open(const QString& programFolder) {
    const ProgramFolder folder{programFolder, QString(), false};
    auto opened = Archive::OpenFor(folder, QStringLiteral("recorder-cli"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        Say(QCoreApplication::translate("DownloadCommand", "没有读取记录：%1。")
                .arg(Describe(*problem)));
        return ToInt(ExitCode::ArchiveFailed);
    }
    // A unique_ptr cannot be copied: it is moved out of the local variant, and the caller owns the
    // archive from here on.
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

int Report(const ArchivedDownloadReport& report, const QString& recorder, const QString& where) {
    int code = 0;
    switch (report.end) {
        case End::Refused:
            Say(ArchivedDownloadWords::OtherRecorder(report.identity, recorder, where));
            // A count above 0 means the download had begun, so the words say that the records read
            // were not stored; otherwise they say that nothing was read.
            Say(report.download.count > 0
                    ? QCoreApplication::translate(
                          "DownloadCommand",
                          "读到的记录没有存入档案。是另一台记录仪就换一个 --recorder 的名字；"
                          "确是同一台，请先用 recorder-cli archive list 看档案中的记录。")
                    : QCoreApplication::translate(
                          "DownloadCommand",
                          "没有读取记录，档案未改动。是另一台记录仪就换一个 --recorder 的名字；"
                          "确是同一台，请先用 recorder-cli archive list 看档案中的记录。"));
            return ToInt(ExitCode::OtherRecorder);
        case End::Undecided:
            Say(ArchivedDownloadWords::NothingRead(report, recorder));
            return ToInt(ExitCode::NoAnswer);
        case End::NoArchive:
            Say(ArchivedDownloadWords::NothingRead(report, recorder));
            return ToInt(ExitCode::ArchiveFailed);
        case End::NothingNew:
            Say(ArchivedDownloadWords::Clear(report));
            Say(ArchivedDownloadWords::NothingRead(report, recorder));
            return 0;
        default:
            break;
    }
    Say(ArchivedDownloadWords::Clear(report));
    Say(ArchivedDownloadWords::Stored(report, recorder));
    // With RecordMissing the code stays 0, and DownloadCommand::Run gives 5 from its own list of
    // missing records. Any other kind gives 6, which Run returns before it looks at that list.
    if (report.problem) {
        Say(ArchivedDownloadWords::Problem(report));
        // A record that did not come is the download's to report (exit code 5); anything
        // else kept the records out of the archive.
        if (report.problem.kind != ArchiveProblem::Kind::RecordMissing)
            code = ToInt(ExitCode::ArchiveFailed);
    }
    return code;
}

}  // namespace DownloadArchive
