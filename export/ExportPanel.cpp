/*
 * Turns a click into an export, its progress display and its ending. Both buttons go through
 * start, which claims exporting_ and queues the work with inTurn; the work then builds a
 * RecordTextSource, gets an ExportOutcome from the run function and passes it to showCount and
 * reportEnd. Only a written outcome goes on to fill txtHaveDone, hide the progress box and open
 * the file. On any other ending reportEnd has already shown the message and hidden the box, so the
 * caller just returns.
 */
#include "ExportPanel.h"

#include "Clock.h"
#include "ExportServices.h"
#include "ExportTexts.h"
#include "Messages.h"
#include "PicCounter.h"
#include "RecordPage.h"
#include "TextExport.h"
#include "WidgetNames.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Keeps the flag set for as long as an export runs and clears it however the export ends.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }

private:
    // Held by reference to the panel's own member, so the panel has to outlive a running export.
    bool& flag_;
};

}  // namespace

FileQuestion TextExportQuestion(const QString& startFolder, const QString& lastName) {
    return {QString(), startFolder, lastName, QStringLiteral("txt (*.txt)"),
            QStringLiteral("CommonDialog1")};
}

ExportPanel::ExportPanel(RecordPage& page, ExportPanelParts parts, QWidget* parent)
    : QWidget(parent),
      page_(page),
      parts_(std::move(parts)),
      cmdDoWithData2_(Named(new QPushButton(ExportTexts::tr("导出数据为记事本TXT")),
                            QStringLiteral("cmdDoWithData2"))),
      cmdDoWithData_(Named(new QPushButton(ExportTexts::tr("导出数据为EXCEL表格")),
                           QStringLiteral("cmdDoWithData"))) {
    setObjectName(QStringLiteral("ExportPanel"));
    connect(cmdDoWithData2_, &QPushButton::clicked, this, &ExportPanel::cmdDoWithData2_Click);
    connect(cmdDoWithData_, &QPushButton::clicked, this, &ExportPanel::cmdDoWithData_Click);
    // The buttons are created without a parent; adding them to the layout installed on this panel
    // makes them its children, so the panel deletes them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cmdDoWithData2_);
    row->addWidget(cmdDoWithData_);
}

void ExportPanel::cmdDoWithData2_Click() {
    start(&ExportPanel::exportText);
}

void ExportPanel::cmdDoWithData_Click() {
    start(&ExportPanel::exportWorkbook);
}

void ExportPanel::start(void (ExportPanel::*exportNow)()) {
    // The flag goes up at the click, before the command is queued, so a second click is refused
    // even while the first export still waits. inTurn has to run the command in the end, because
    // only Running lowers the flag.
    if (exporting_) return;
    exporting_ = true;
    parts_.inTurn([this, exportNow] {
        const Running running(exporting_);
        (this->*exportNow)();
    });
}

void ExportPanel::exportText() {
    const QString txtFolder = TextExportFolder(exportFolder());
    // The export never makes the txt folder; without it the dialog opens in the folder that
    // would hold it, or at home before anything was exported there.
    const QString start = QDir(txtFolder).exists()        ? txtFolder
                          : QDir(exportFolder()).exists() ? exportFolder()
                                                          : QDir::homePath();
    const std::optional<QString> chosen =
        parts_.chooser.askSaveName(this, TextExportQuestion(start, lastName_));
    if (!chosen) return;
    // Stored before the name is checked, so a name that IsTextExportName turns down is still
    // offered next time; a cancelled dialog keeps the old one.
    lastName_ = *chosen;
    if (!IsTextExportName(*chosen)) return;

    beginProgress();
    const ExportOutcome outcome =
        RunTextExport(recordSource(), kBuiltRecorder, parts_.recordLimitText(), *chosen);
    showCount(outcome);
    if (!reportEnd(outcome)) return;
    // Takes the last accepted record's line even when pieces after it were rejected, unlike the
    // workbook export.
    page_.txtHaveDone()->setPlainText(outcome.parse.lastLine());
    endProgress();
    if (!parts_.launcher.openTextFile(outcome.path)) {
        parts_.messages.show({ExportTexts::tr("文本文件已保存为“%1”，但没有能打开它的文本编辑器。")
                                  .arg(QDir::toNativeSeparators(outcome.path)),
                              ExportMessageTitle(), Message::Icon::Exclamation});
    }
}

RecordTextSource ExportPanel::recordSource() const {
    return {page_.recordText(), parts_.downloadedRecords ? parts_.downloadedRecords() : nullptr};
}

QString ExportPanel::exportFolder() const {
    return ExportBaseFolder(parts_.programFolder, parts_.exportFolder);
}

void ExportPanel::exportWorkbook() {
    beginProgress();
    const ExportOutcome outcome =
        RunWorkbookExport(recordSource(), kBuiltRecorder, parts_.recordLimitText(),
                          parts_.programFolder, parts_.now(), exportFolder());
    showCount(outcome);
    if (!reportEnd(outcome)) return;
    page_.txtHaveDone()->setPlainText(outcome.parse.lastLineEmptiedPerPiece());
    endProgress();
    if (!parts_.launcher.openWorkbook(outcome.path)) {
        parts_.messages.show({ExportTexts::tr("工作簿已保存为“%1”，但没有能打开它的电子表格程序。")
                                  .arg(QDir::toNativeSeparators(outcome.path)),
                              ExportMessageTitle(), Message::Icon::Exclamation});
    }
}

void ExportPanel::beginProgress() {
    page_.txtHaveDone()->clear();
    PicCounter* box = page_.picCounter();
    box->Label5_0()->setText(ExportTexts::tr("正在处理"));
    box->lblCountIC()->setText(QStringLiteral("1"));
    box->placeOverParent();
    box->show();
    // Let the box paint before the work; a click meanwhile finds the export running.
    parts_.clock.processEvents();
}

void ExportPanel::showCount(const ExportOutcome& outcome) {
    PicCounter* box = page_.picCounter();
    box->Label4_3()->setText(outcome.parse.totalCaption());
    // A refused run never enters the record loop and leaves lastCounter at 0; the box then keeps
    // the "1" that beginProgress wrote.
    if (outcome.parse.lastCounter > 0) {
        box->lblCountIC()->setText(QString::number(outcome.parse.lastCounter));
    }
}

bool ExportPanel::reportEnd(const ExportOutcome& outcome) {
    using End = ExportOutcome::End;
    // Empty text and the marker file leave the previous export's parse in place. A bad limit does
    // replace it, with a parse that holds a record count but no records.
    if (outcome.end != End::EmptyText && outcome.end != End::Blocked) {
        lastParse_ = outcome.parse;
    }
    if (outcome.written()) return true;
    Message message{outcome.message, ExportMessageTitle(), Message::Icon::None};
    if (outcome.end == End::BadLimit) {
        message.title = InputProblemTitle();
        message.icon = Message::Icon::Warning;
    } else if (outcome.end == End::Failed || outcome.end == End::TooManyRows) {
        message.icon = Message::Icon::Critical;
    }
    parts_.messages.show(message);
    endProgress();
    return false;
}

void ExportPanel::endProgress() {
    page_.picCounter()->hide();
    // Lets the hiding take effect before the caller goes on to start another program.
    parts_.clock.processEvents();
}
