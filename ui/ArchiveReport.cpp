/*
 * Turns one recorder's archived records for a period into a PDF, and holds the dialog in which
 * recorder and period are chosen. WriteArchiveReport goes from the archive settings through
 * opening the archive, reading the records and laying them out to drawing the PDF in memory. The
 * target is written last, so an earlier failure leaves it as it was. Problems come back as
 * variants and are turned into text for the operator. WhyNoRecorder takes the same first steps to
 * explain an empty choice of recorders.
 */
#include "ArchiveReport.h"

#include "Archive.h"
#include "ArchiveRecord.h"
#include "ArchiveSettings.h"
#include "LimitsFile.h"
#include "ProgramFolder.h"
#include "ReportLayout.h"
#include "ReportPdf.h"
#include "WholeFile.h"
#include "WidgetNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeZone>
#include <QVBoxLayout>

#include <limits>

namespace {

// Hyphens rather than slashes, so a day passes into a file name without being altered.
const QString kDay = QStringLiteral("yyyy-MM-dd");

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether writing the report there would destroy the archive: its own file, its log,
// archive.json or the server's password file.
bool IsArchiveFile(const QString& programFolder, const ArchiveSettings& settings,
                   const QString& pdf) {
    QStringList files{QDir(programFolder).filePath(QLatin1String(ArchiveSettingsFile::kName))};
    if (settings.engine == ArchiveSettings::Engine::SQLite) {
        // SQLite keeps its write-ahead log, shared memory and rollback journal beside the database
        // under these endings; overwriting one in use can damage the data as surely as overwriting
        // the database.
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            files << settings.sqliteFile + QLatin1String(end);
    } else if (!settings.postgres.passwordFile.isEmpty()) {
        files << settings.postgres.passwordFile;
    }
    const QFileInfo target(pdf);
    for (const QString& file : files) {
        const QFileInfo info(file);
        // Compared by path first, because that needs no file on disk: a log that does not exist at
        // the moment is still refused as a target.
        if (target.absoluteFilePath() == info.absoluteFilePath()) return true;
        // Canonical paths catch a link that leads to an archive file. Both files must exist, since
        // Qt gives an empty canonical path for a missing one and two missing files would then look
        // the same.
        if (target.exists() && info.exists() &&
            target.canonicalFilePath() == info.canonicalFilePath())
            return true;
    }
    return false;
}

}  // namespace

ArchiveReportDialog::ArchiveReportDialog(const QString& programFolder,
                                         std::function<QString()> recorderName, QWidget* parent)
    : QDialog(parent),
      row_(new ArchiveChartRow([](RecordSeries, const QString&, const QString&) { return true; },
                               [](const QString&) {})),
      buttons_(Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel),
                     QStringLiteral("ReportButtons"))) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(tr("记录报告"));
    // The dialog's own buttons make the report: the chart's "显示档案" has no place here.
    row_->cmdShowArchive()->hide();
    // The chart row serves here only for its choice of recorder and period, so the callbacks given
    // to it above do no work.
    row_->setArchive(programFolder, std::move(recorderName));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("生成报告…"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("选择记录仪和时段，报告写成可以打印的 PDF 文件（A4 横向）。")));
    // The row and the buttons were made without a parent; adding them to the dialog's layout gives
    // them to the dialog, which deletes them.
    column->addWidget(row_);
    column->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The text shown in the box, which is empty when the box has no entries.
QString ArchiveReportDialog::recorder() const {
    return row_->ComboRecorder()->currentText();
}

// Meant for when no recorder can be offered. A listing that succeeds is not examined for its
// contents, so the answer is then the text for an archive without recorders.
QString WhyNoRecorder(const QString& programFolder) {
    const ProgramFolder folder{programFolder, QString(), false};
    auto settings =
        ArchiveSettingsFile::Read(programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return Describe(*problem);
    const ArchiveSettings& chosen = std::get<ArchiveSettings>(settings);
    const QString none = ArchiveReportDialog::tr("档案 %1 中还没有记录仪：先读取记录，再生成报告。")
                             .arg(chosen.where());
    // Looking makes no archive.
    if (chosen.engine == ArchiveSettings::Engine::SQLite && !QFileInfo::exists(chosen.sqliteFile))
        return none;
    auto opened = Archive::Open(chosen, QStringLiteral("recorder-companion"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return Describe(*problem);
    // Listing is tried as well as opening, so that an error which shows only when the archive is
    // queried is reported too.
    auto listed = std::get<std::unique_ptr<Archive>>(opened)->list();
    if (auto* problem = std::get_if<ArchiveProblem>(&listed)) return Describe(*problem);
    return none;
}

// A period of one day names that day once: recorder "kiln" on 2026-03-01 gives "记录报告 kiln
// 2026-03-01.pdf". A period without days is named as the whole archive.
QString ArchiveReportFileName(const QString& recorder, const ArchivePeriod& period) {
    const auto days = period.days();
    const QString span = !days ? ArchiveReportDialog::tr("全部")
                         : days->first == days->second
                             ? days->first.toString(kDay)
                             : ArchiveReportDialog::tr("%1 至 %2")
                                   .arg(days->first.toString(kDay), days->second.toString(kDay));
    // Both values go in with one call of arg, so a recorder name that itself contains "%2" is not
    // filled in a second time.
    QString name = ArchiveReportDialog::tr("记录报告 %1 %2").arg(recorder, span);
    // Each unfit character becomes one underscore, so "A/B:1" turns into "A_B_1". Two different
    // recorder names can therefore end in the same file name.
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unfit, QStringLiteral("_"));
    return name + QStringLiteral(".pdf");
}

std::variant<ArchiveReportMade, QString> WriteArchiveReport(const ArchiveReportOrder& order,
                                                            const QString& pdf,
                                                            const ReportProgress& progress) {
    const ProgramFolder folder{order.programFolder, QString(), false};
    auto settings =
        ArchiveSettingsFile::Read(order.programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return Describe(*problem);
    const ArchiveSettings& chosen = std::get<ArchiveSettings>(settings);
    // The settings must be read before this check, since they say which files belong to the
    // archive.
    if (IsArchiveFile(order.programFolder, chosen, pdf))
        return ArchiveReportDialog::tr("“%1”是记录档案自己的文件，不能写成报告。").arg(Shown(pdf));
    // Looked up before the archive is opened, so a machine without the font fails before any
    // records are read.
    if (!ReportFontFamily())
        return Describe(ReportPdfProblem{ReportPdfProblem::Kind::NoChineseFont});
    auto opened = Archive::Open(chosen, QStringLiteral("recorder-companion"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return Describe(*problem);
    // The variant above owns the archive and must outlive this reference.
    Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);

    ReportSource source;
    source.recorder = order.recorder;
    source.made = QDateTime::currentDateTime();
    source.archive = archive.where();
    auto facts = archive.recorder(order.recorder);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return Describe(*problem);
    // A recorder without stored facts is no error; the report then keeps the default station.
    if (const auto& found = std::get<std::optional<RecorderFacts>>(facts))
        source.station = found->station;
    const auto days = order.period.days();
    if (days) {
        source.from = QDateTime(days->first, QTime(0, 0), QTimeZone::utc());
        // The last day counts in full: 2026-03-01 to 2026-03-07 runs from 00:00 on the first to
        // 23:59 on the seventh, in UTC.
        source.to = QDateTime(days->second, QTime(23, 59), QTimeZone::utc());
    }
    // Without days the keys span 0 to the largest qint64, so the whole archive is asked for.
    const qint64 fromKey = days ? ArchiveRow::DateKeyOf(days->first, false) : 0;
    const qint64 toKey =
        days ? ArchiveRow::DateKeyOf(days->second, true) : std::numeric_limits<qint64>::max();
    auto read = archive.records(order.recorder, fromKey, toKey);
    if (auto* problem = std::get_if<ArchiveProblem>(&read)) return Describe(*problem);
    source.records = std::move(std::get<std::vector<ArchivedRecord>>(read));
    if (source.records.empty())
        return ArchiveReportDialog::tr("记录仪“%1”在这个时段没有记录，没有生成报告。")
            .arg(order.recorder);
    // The limits and the name of their file are set together, so the layout is given a limits file
    // only when there are stations to judge by.
    if (order.limits && !order.limits->stations.empty()) {
        source.limits = order.limits;
        source.limitsFile = QLatin1String(LimitsFile::kFileName);
    }

    ArchiveReportMade made;
    // Counted before the next step, which moves the records out of source.
    made.records = source.records.size();
    const ReportLayout layout = LayOutReport(std::move(source));
    made.pages = layout.pages.size();
    auto drawn = ReportPdf(
        layout, ArchiveReportDialog::tr("记录报告 %1 %2").arg(order.recorder, layout.period),
        progress);
    if (auto* problem = std::get_if<ReportPdfProblem>(&drawn)) return Describe(*problem);
    // The only step that touches the target. A value here is the reason the write failed; an empty
    // optional means the PDF is in place.
    if (const std::optional<QString> failure = WriteWholeFile(pdf, std::get<QByteArray>(drawn)))
        return *failure;
    return made;
}
