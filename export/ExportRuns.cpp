/*
 * Runs an export from record text to finished file without touching any widget, and describes the
 * ending in an ExportOutcome. Each run makes its checks first, then parses, then writes, so a
 * refusal leaves the disk as it was. The outcome starts as Failed and becomes Written only after
 * the write succeeded, which is why the write failures set just a message.
 */
#include "ExportRuns.h"

#include "ExportTexts.h"
#include "TextExport.h"
#include "WholeFile.h"
#include "WorkbookExport.h"

#include <QFileInfo>

namespace {

// The checks both exports make before anything is created or replaced.
bool Refused(const RecordTextSource& source, const RecorderModel& model, const QString& limitText,
             ExportOutcome& outcome, qint64& limit) {
    // Emptiness is tested before the limit, so an empty text with an unusable count box is
    // reported as empty.
    if (source.text.isEmpty()) {
        outcome.end = ExportOutcome::End::EmptyText;
        outcome.message = EmptyTextMessage();
        return true;
    }
    const RecordLimit box = RecordLimit::FromText(limitText);
    if (!box.ok()) {
        // Nothing is parsed on this path, but the caption still shows a total, so the pieces are
        // counted separately.
        outcome.parse.ExportRecordCount = LastPiece(source, model);
        outcome.end = ExportOutcome::End::BadLimit;
        outcome.message = box.problem;
        return true;
    }
    limit = *box.limit;
    return false;
}

}  // namespace

QString ExportMessageTitle() {
    return ExportTexts::tr("系统提示");
}

QString EmptyTextMessage() {
    return ExportTexts::tr("数据源为空，请先读取记录仪数据!");
}

QString MarkerMessage() {
    return ExportTexts::tr("EXCEL已打开");
}

QString ExportBaseFolder(const QString& programFolder, const QString& exportFolder) {
    return exportFolder.isEmpty() ? programFolder : exportFolder;
}

ExportOutcome RunTextExport(const RecordTextSource& source, const RecorderModel& model,
                            const QString& limitText, const QString& path) {
    ExportOutcome outcome;
    // Set before the checks, so a refused or failed run also carries the chosen path.
    outcome.path = path;
    qint64 limit = 0;
    if (Refused(source, model, limitText, outcome, limit)) return outcome;
    outcome.parse = ParseRecordSource(source, limit, model);
    if (const auto failure = WriteWholeFile(path, TextExportFile(outcome.parse))) {
        outcome.message = *failure;
        return outcome;
    }
    outcome.end = ExportOutcome::End::Written;
    return outcome;
}

ExportOutcome RunWorkbookExport(const RecordTextSource& source, const RecorderModel& model,
                                const QString& limitText, const QString& programFolder,
                                const QDateTime& now, const QString& exportFolder) {
    ExportOutcome outcome;
    // Comes before the shared checks: with the marker present the run ends as Blocked even if the
    // text is empty or the limit unusable.
    if (QFileInfo::exists(MarkerFilePath(programFolder))) {
        outcome.parse.ExportRecordCount = LastPiece(source, model);
        outcome.end = ExportOutcome::End::Blocked;
        outcome.message = MarkerMessage();
        return outcome;
    }
    qint64 limit = 0;
    if (Refused(source, model, limitText, outcome, limit)) return outcome;
    outcome.parse = ParseRecordSource(source, limit, model);
    // The last record's number counts, not how many records were kept, because rejected pieces use
    // up numbers too. If piece 10 is the last record, 12 rows are needed even when some earlier
    // pieces were dropped.
    if (!outcome.parse.records.empty() &&
        outcome.parse.records.back().number + 2 > Worksheet::kMaxRows) {
        outcome.end = ExportOutcome::End::TooManyRows;
        outcome.message = ExportTexts::tr(
                              "记录太多：一个工作表最多放 %1 条记录，这里有 %2 条。\n"
                              "请在“条数”中填较小的数，或导出为记事本TXT。")
                              .arg(Worksheet::kMaxRows - 2)
                              .arg(outcome.parse.records.back().number);
        return outcome;
    }
    const QString folder = WorkbookFolder(ExportBaseFolder(programFolder, exportFolder));
    if (const auto failure = MakeFolder(folder)) {
        // On this failure path names the folder, since no file name has been picked yet.
        outcome.path = folder;
        outcome.message = *failure;
        return outcome;
    }
    // The free name is looked for once the folder is there, and stored before saving so that a
    // failed save still tells which file was meant.
    outcome.path = FreeWorkbookPath(folder, WorkbookBaseName(now));
    if (const auto failure = RecordWorkbook(outcome.parse).saveAs(outcome.path)) {
        outcome.message = *failure;
        return outcome;
    }
    outcome.end = ExportOutcome::End::Written;
    return outcome;
}
