/*
 * Turns the report of a download into translated sentences for the user. The functions only read
 * what they are given, and an empty string means there is nothing to say, so a caller can try each
 * and show those that are not empty. Which one speaks depends on different parts of the report:
 * the count's fault, the plan, the archived flag, the problem or the end.
 */
#include "ArchivedDownload.h"

#include "RecordLayout.h"
#include "ReplyTexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace ArchivedDownloadWords {

QString CountProblem(const CountReading& read, int station, int sensors) {
    switch (read.fault) {
        case CountReading::Fault::NoAnswer: {
            QString text = QCoreApplication::translate("ArchivedDownload",
                                                       "设备 %1 三次都没有回复记录条数（读条数）。")
                               .arg(station);
            const QString late = LateRepliesText(read.late);
            if (!late.isEmpty()) text += QLatin1Char('\n') + late;
            return text;
        }
        // Shows the raw number the recorder gave beside the most that can be read with this number
        // of sensors, since count itself is empty here.
        case CountReading::Fault::TooHigh:
            return QCoreApplication::translate(
                       "ArchivedDownload", "设备 %1 报告的记录条数 %2 无法读取：最多能读 %3 条。")
                .arg(station)
                .arg(read.raw)
                .arg(RecordLayout::MaxRecords(sensors));
        // A lost line gets no text here, just as no fault does.
        default:
            return {};
    }
}

QString Clear(const ArchivedDownloadReport& report) {
    // The plan decides this, not the end, so the text also comes when the user accepted another
    // recorder and its records went to the next series.
    if (!report.clearFound()) return {};
    // The reason must match the plan's: a count of 40 against 120 archived is told by the two
    // counts, a differing record by its number. When the count fell the plan names no record, so
    // check is used only in the second case.
    const QString why =
        report.plan.clear == NewRecordsPlan::Clear::CountFell
            ? QCoreApplication::translate("ArchivedDownload", "记录条数 %1 少于档案中已有的 %2 条")
                  .arg(report.count)
                  .arg(report.archivedBefore)
            : QCoreApplication::translate("ArchivedDownload", "记录仪的第 %1 条记录与档案中的不同")
                  .arg(report.plan.check > 0 ? report.plan.check : 1);
    return QCoreApplication::translate(
               "ArchivedDownload",
               "记录仪已清除过记录（%1）：从第 1 条开始新的一段（档案中的第 %2 段）。")
        .arg(why)
        .arg(report.plan.series);
}

QString Stored(const ArchivedDownloadReport& report, const QString& recorder) {
    // Without a begun download, series and the counters hold only their defaults and would read as
    // a result.
    if (!report.archived) return {};
    QString text =
        QCoreApplication::translate("ArchivedDownload",
                                    "存入档案：记录仪“%1”第 %2 段，新增 %3 条，档案中到第 %4 条。")
            .arg(recorder)
            .arg(report.series)
            .arg(report.added)
            .arg(report.archivedTo);
    // Records the archive already held are told apart from the added ones, as happens when a
    // read-all goes over a series again.
    if (report.alreadyThere > 0)
        // Side by side in Chinese, a blank between in English.
        text =
            QCoreApplication::translate("ArchivedDownload", "%1%2", "one sentence after another")
                .arg(text, QCoreApplication::translate("ArchivedDownload", "另有 %1 条档案中已有。")
                               .arg(report.alreadyThere));
    return text;
}

QString Problem(const ArchivedDownloadReport& report) {
    if (!report.problem) return {};
    // This kind has its own text because it tells the user where the next read resumes; the other
    // kinds are worded by Describe.
    if (report.problem.kind == ArchiveProblem::Kind::RecordMissing) {
        // A record that did not come: the archive stops before it, the next read fetches it.
        return QCoreApplication::translate(
                   "ArchivedDownload",
                   "档案只存到第 %1 条：第 %2 条没有读到，之后的记录未存入档案；"
                   "下次“读取新记录”从第 %2 条读起。")
            .arg(report.problem.known - 1)
            .arg(report.problem.known);
    }
    return QCoreApplication::translate("ArchivedDownload", "记录没有全部存入档案：%1。")
        .arg(Describe(report.problem));
}

QString OtherRecorder(const IdentityCheck& check, const QString& recorder, const QString& where) {
    QStringList lines;
    lines << QCoreApplication::translate(
                 "ArchivedDownload",
                 "线上记录仪的第 1 条记录与档案 %1 中“%2”的第 1 "
                 "条记录不同，也不像是清除后的新记录：它可能是另一台记录仪。")
                 .arg(where, recorder);
    // The archived value is optional and is dereferenced below, so a change without a known old
    // value adds no line; the same goes for the interval.
    if (check.stationChanged && check.archivedStation)
        lines << QCoreApplication::translate("ArchivedDownload", "档案中它的设备地址是 %1。")
                     .arg(*check.archivedStation);
    if (check.intervalChanged && check.archivedInterval)
        lines << QCoreApplication::translate("ArchivedDownload", "档案中它的记录间隔是 %1。")
                     .arg(*check.archivedInterval);
    return lines.join(QLatin1Char('\n'));
}

QString NothingRead(const ArchivedDownloadReport& report, const QString& recorder) {
    using End = ArchivedDownloadReport::End;
    switch (report.end) {
        case End::NothingNew:
            return QCoreApplication::translate("ArchivedDownload",
                                               "没有新记录：档案中已有记录仪“%1”的全部 %2 条记录。")
                .arg(recorder)
                .arg(report.count);
        // plan.check is 1 when the identity check failed to read its record, else the last
        // archived record's number.
        case End::Undecided:
            return QCoreApplication::translate(
                       "ArchivedDownload",
                       "第 %1 条记录三次都没有读到，无法判断记录仪是否清除过记录；没有读取新记录。")
                .arg(report.plan.check);
        // Also the end of a refused read-all, whose records were read; the text therefore speaks
        // only of the archive.
        case End::Refused:
            return QCoreApplication::translate("ArchivedDownload", "记录没有存入档案。");
        case End::NoArchive:
            return QCoreApplication::translate("ArchivedDownload", "没有读取新记录：%1。")
                .arg(Describe(report.problem));
        // Read, NoCount and LineLost give nothing here; CountProblem has the words for a count
        // that did not come.
        default:
            return {};
    }
}

}  // namespace ArchivedDownloadWords
