/*
 * Runs one download for the window with the archive behind it and puts the result into words. run
 * gathers the request, opens the archive, hands both to RunArchivedDownload, then builds the
 * message and status from the report that comes back. A failure to open does not stop the run: the
 * problem is passed along with a null archive.
 */
#include "WindowArchive.h"

#include "ProgramFolder.h"
#include "Questions.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

using End = ArchivedDownloadReport::End;

QString Title() {
    return QCoreApplication::translate("WindowArchive", "记录档案");
}

}  // namespace

// The parts hold Questions by reference, so that object must outlive this one.
WindowArchive::WindowArchive(WindowArchiveParts parts) : parts_(std::move(parts)) {}

DownloadRunner::Outcome WindowArchive::run(RecordDownload& download, const RecordSource& source,
                                           std::optional<int> count, DownloadObserver& observer) {
    ArchivedDownloadRequest request;
    request.recorder = parts_.recorderName ? parts_.recorderName().trimmed() : QString();
    request.source = source;
    // No count means only the new records are wanted.
    request.onlyNew = !count.has_value();
    request.count = count;
    request.program = QStringLiteral("recorder-companion");
    if (parts_.user) request.user = parts_.user();
    if (parts_.line) request.line = parts_.line();

    std::unique_ptr<Archive> archive;
    ArchiveProblem openProblem;
    // A blank name, or no recorderName function, leaves the archive unopened.
    if (request.recorder.isEmpty()) {
        openProblem.kind = ArchiveProblem::Kind::NoName;
    } else {
        auto opened = Archive::OpenFor(ProgramFolder{parts_.programFolder, QString(), false},
                                       request.program);
        if (auto* problem = std::get_if<ArchiveProblem>(&opened))
            openProblem = *problem;
        else
            archive = std::move(std::get<std::unique_ptr<Archive>>(opened));
    }
    // Set before the run, because the question below quotes it.
    where_ = archive ? archive->where() : openProblem.where;
    const AcceptOtherRecorder accept = [&](const IdentityCheck& check) {
        const QString text =
            ArchivedDownloadWords::OtherRecorder(check, request.recorder, where_) +
            QStringLiteral("\n\n") +
            QCoreApplication::translate("WindowArchive",
                                        "仍要把它的记录作为新的一段加入“%1”吗？"
                                        "选“否”则不存入档案（改一个记录仪名称再读，可另建一台）。")
                .arg(request.recorder);
        // The answer goes straight back to RunArchivedDownload as its decision on the other
        // recorder.
        return parts_.questions.ask({text, Title()});
    };
    const ArchivedDownloadReport report = RunArchivedDownload(
        download.engine(), download, archive.get(), openProblem, request, observer, accept);
    last_ = report;

    Outcome outcome;
    outcome.report = report.download;
    outcome.count = report.countRead.count;
    if (!count && !report.countRead.count) {
        // The count did not come: the box says nothing was read, as the count read does.
        outcome.report = {};
    }
    QStringList message;
    // Empty text adds neither a line nor a warning, so the calls below need no tests of their own.
    // Once a text has warned, later ones cannot take it back, and the order of calls is the order
    // of lines.
    const auto add = [&](const QString& text, bool warn) {
        if (text.isEmpty()) return;
        message << text;
        outcome.warn = outcome.warn || warn;
    };
    add(ArchivedDownloadWords::CountProblem(report.countRead, source.station, source.sensors),
        true);
    if (report.end == End::LineLost && request.onlyNew)
        add(QCoreApplication::translate("WindowArchive",
                                        "端口没有打开或已断开：没有读取新记录。"),
            true);
    add(ArchivedDownloadWords::Clear(report), false);
    // Finding nothing new, or finishing the read, is a normal end, so its text comes without a
    // warning.
    const bool quiet = report.end == End::NothingNew || report.end == End::Read;
    add(ArchivedDownloadWords::NothingRead(report, request.recorder), !quiet);
    add(ArchivedDownloadWords::Problem(report), true);
    outcome.message = message.join(QStringLiteral("\n"));
    outcome.status = ArchivedDownloadWords::Stored(report, request.recorder);
    // With nothing stored, only this end fills the status, repeating the text already in the
    // message; after other ends it stays empty.
    if (outcome.status.isEmpty() && report.end == End::NothingNew)
        outcome.status = ArchivedDownloadWords::NothingRead(report, request.recorder);
    return outcome;
}
