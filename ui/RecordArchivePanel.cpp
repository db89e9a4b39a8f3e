/*
 * Connects the record page's downloads to the archive, keeps the recorder's name and writes PDF
 * reports. The constructor installs a WindowArchive as the download controller's runner, and the
 * archive calls back into recorderName() for the name. That call first goes through saveName(), so
 * text still being typed is stored before it is used. refresh() rebuilds the default name and the
 * archive's place from the current port, station and settings. A report runs from the dialog
 * through the file question to the drawing, and the user can leave at each of these steps.
 */
#include "RecordArchivePanel.h"

#include "ArchiveGroup.h"
#include "ArchiveReport.h"
#include "ArchiveSettings.h"
#include "DialogFileChooser.h"
#include "DownloadController.h"
#include "ElidedLabel.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "QuestionBoxes.h"
#include "RecordSyntax.h"
#include "WindowArchive.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Fewer pages are drawn in well under a second.
constexpr size_t kPagesCounted = 100;

QString NameFile(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(RecordArchivePanel::kNameFile));
}

// The first record of recorder.set, a quoted name; nothing for a file missing or damaged,
// which only costs the name typed last time.
QString ReadName(const QString& folder) {
    const std::optional<QString> content = RecordFile::Read(NameFile(folder), nullptr);
    if (!content) return {};
    for (const QString& line : RecordSyntax::Lines(*content)) {
        // Blank lines are skipped, and the first other line decides: if it cannot be parsed, the
        // name is empty even when good lines follow.
        if (RecordSyntax::IsBlankLine(line)) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
        if (!fields || fields->isEmpty()) return {};
        return fields->front().trimmed();
    }
    return {};
}

}  // namespace

RecordArchivePanel::RecordArchivePanel(RecordArchiveParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      questions_(std::make_unique<QuestionBoxes>(parts_.dialogParent)) {
    // The constructor's argument has been moved from, so everything here reads parts_. The name
    // and port are passed as functions because both can change between downloads.
    archive_ = std::make_unique<WindowArchive>(WindowArchiveParts{
        parts_.programFolder, parts_.questions ? *parts_.questions : *questions_,
        [this] { return recorderName(); },
        [this] { return QStringLiteral("COM%1").arg(parts_.portNumber()); }, parts_.user});
    parts_.download.setRunner(archive_.get());
    // savedName_ mirrors what the file holds. Setting it along with the box keeps saveName() from
    // rewriting the file while the name is unchanged.
    savedName_ = ReadName(parts_.programFolder);
    parts_.group.txtRecorderName()->setText(savedName_);
    connect(parts_.group.txtRecorderName(), &QLineEdit::editingFinished, this,
            &RecordArchivePanel::saveName);
    connect(parts_.group.cmdReport(), &QPushButton::clicked, this,
            &RecordArchivePanel::cmdReport_Click);
    refresh();
}

RecordArchivePanel::~RecordArchivePanel() {
    // The controller belongs to someone else and must still exist here. The destructor body runs
    // before archive_ is destroyed, so the controller is never left with a dead runner.
    parts_.download.setRunner(nullptr);
}

QString RecordArchivePanel::DefaultName(int portNumber, const QString& station) {
    // Port 3 and station " 5 " give "COM3-5".
    return QStringLiteral("COM%1-%2").arg(portNumber).arg(station.trimmed());
}

QString RecordArchivePanel::recorderName() {
    // A download clicked before the box lost its focus uses the name typed all the same.
    saveName();
    return parts_.group.recorderName();
}

void RecordArchivePanel::refresh() {
    parts_.group.setDefaultName(DefaultName(parts_.portNumber(), parts_.station()));
    const ProgramFolder folder{parts_.programFolder, QString(), false};
    auto settings =
        ArchiveSettingsFile::Read(parts_.programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    QString place;
    // Read() returns either the settings or a problem. A problem is shown in the label instead of
    // the place, so a bad settings file does not interrupt the user.
    if (auto* chosen = std::get_if<ArchiveSettings>(&settings))
        place = tr("档案：%1").arg(chosen->where());
    else
        place = tr("档案设置有误：%1").arg(Describe(std::get<ArchiveProblem>(settings)));
    parts_.group.lblArchive()->setFullText(place);
}

void RecordArchivePanel::saveName() {
    const QString typed = parts_.group.txtRecorderName()->text().trimmed();
    if (typed == savedName_) return;
    // Remembered before the write, so a failed write is not tried again until the name changes. A
    // cleared box writes an empty file, which ReadName() turns back into no name.
    savedName_ = typed;
    // Not worth a message: the name box holds it for this run, and the archive keeps the
    // records under it whether it is saved or not.
    RecordFile::WriteWhole(
        NameFile(parts_.programFolder),
        typed.isEmpty() ? QString() : RecordSyntax::Record({RecordSyntax::Quoted(typed)}), false,
        nullptr);
}

void RecordArchivePanel::cmdReport_Click() {
    const auto tell = [this](const QString& text, Message::Icon icon) {
        if (parts_.messages) parts_.messages->show({text, tr("记录报告"), icon});
    };
    ArchiveReportDialog dialog(
        parts_.programFolder, [this] { return recorderName(); }, parts_.dialogParent);
    // False means there is no recorder to report on, so the dialog is never shown and the user is
    // told why.
    if (!dialog.refresh()) {
        tell(WhyNoRecorder(parts_.programFolder), Message::Icon::Information);
        return;
    }
    if (dialog.exec() != QDialog::Accepted) return;
    ArchiveReportOrder order{parts_.programFolder, dialog.recorder(), dialog.row()->period(),
                             std::nullopt};
    // Read at the time of the order; if setLimits() was never called, the report is made without
    // limits.
    if (limits_) order.limits = limits_();
    FileChooser& files = parts_.files ? *parts_.files : DialogFileChooser::shared();
    const std::optional<QString> pdf = files.askSaveName(
        parts_.dialogParent,
        FileQuestion{tr("保存记录报告"), parts_.reportFolder ? parts_.reportFolder() : QString(),
                     ArchiveReportFileName(order.recorder, order.period), tr("PDF 文件 (*.pdf)"),
                     QStringLiteral("ReportFileDialog")});
    if (!pdf) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A month is hundreds of pages, seconds to draw: those are counted, and may be stopped.
    std::unique_ptr<QProgressDialog> drawing;
    // The callback returns true to go on and false to stop. At 99 pages it never makes a dialog;
    // from 100 it makes one on its first call and reuses it.
    const auto made = WriteArchiveReport(order, *pdf, [&](size_t done, size_t pages) {
        if (pages < kPagesCounted) return true;
        if (!drawing) {
            drawing = std::make_unique<QProgressDialog>(tr("正在绘制报告…"), tr("停止"), 0,
                                                        int(pages), parts_.dialogParent);
            drawing->setObjectName(QStringLiteral("ReportProgress"));
            drawing->setWindowModality(Qt::WindowModal);
            // The dialog appears only if the drawing is expected to take longer than half a
            // second.
            drawing->setMinimumDuration(500);
        }
        // For a window-modal dialog setValue() also processes events, which is how a click on the
        // stop button gets noticed during the drawing.
        drawing->setValue(int(done));
        return !drawing->wasCanceled();
    });
    // The progress dialog and the wait cursor both go before any message is shown. Override
    // cursors stack, so a return added between setting and restoring would leave the wait cursor
    // on.
    drawing.reset();
    QApplication::restoreOverrideCursor();
    // The result holds either the reason no report was made or the counts for the closing message.
    if (const QString* why = std::get_if<QString>(&made)) {
        tell(*why, Message::Icon::Exclamation);
        return;
    }
    const ArchiveReportMade& done = std::get<ArchiveReportMade>(made);
    tell(tr("%1 条记录，%2 页，报告已写入 %3")
             .arg(done.records)
             .arg(done.pages)
             .arg(QDir::toNativeSeparators(*pdf)),
         Message::Icon::Information);
}
