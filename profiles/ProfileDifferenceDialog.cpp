/*
 * Shows the differences of a ProfileView in a modal dialog and hands back the user's answer. The
 * constructor builds it all from the view: the source text, a read-only table, a summary put
 * together sentence by sentence, and buttons that depend on the mode. DialogProfileQuestions wraps
 * it for the window: Apply mode yields a yes or no, Compare mode only shows. Nothing is written to
 * the recorder here; the caller acts on the answer.
 */
#include "ProfileDifferenceDialog.h"

#include "CommitLog.h"
#include "ProfileTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Names both sides of the comparison: the file with the station and time it was read from, then
// the station it is compared with, which may be another one.
QString Source(const ProfileView& view) {
    QString text = ProfileTexts::tr("配置文件：%1\n读自设备 %2，%3")
                       .arg(view.path)
                       .arg(view.wanted.station)
                       .arg(view.wanted.readAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!view.wanted.description.isEmpty()) {
        text += ProfileTexts::tr("；说明：%1").arg(view.wanted.description);
    }
    text += ProfileTexts::tr("\n与设备 %1 现有的设置比较").arg(view.held.station);
    return text;
}

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not changed. The caller
// must put the item into a table, which then owns it.
QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ProfileDifferenceDialog::ProfileDifferenceDialog(const ProfileView& view, Mode mode,
                                                 QWidget* parent)
    : QDialog(parent),
      source_(new QLabel(Source(view))),
      table_(new QTableWidget(int(view.differences.size()), 4)),
      summary_(new QLabel) {
    setObjectName(QStringLiteral("frmProfileDifference"));
    setWindowTitle(mode == Mode::Apply ? ProfileTexts::tr("应用配置")
                                       : ProfileTexts::tr("比较配置"));
    source_->setObjectName(QStringLiteral("lblProfileSource"));
    source_->setWordWrap(true);
    table_->setObjectName(QStringLiteral("lstProfileDifference"));
    table_->setHorizontalHeaderLabels({ProfileTexts::tr("名称"), ProfileTexts::tr("寄存器"),
                                       ProfileTexts::tr("设备现值"), ProfileTexts::tr("配置值")});
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table was created with exactly one line for each difference, so r serves as the index
    // for both.
    for (int r = 0; r < int(view.differences.size()); ++r) {
        const RowDifference& d = view.differences[std::size_t(r)];
        const auto reg = d.row.reg();
        table_->setItem(r, 0, Cell(d.row.caption(), false));
        table_->setItem(r, 1, Cell(reg ? QString::number(*reg) : QStringLiteral("-"), true));
        table_->setItem(r, 2, Cell(QString::number(d.held), true));
        table_->setItem(r, 3, Cell(QString::number(d.wanted), true));
    }
    // The caption column takes up the width that the others leave; the resize below then fits
    // those to their contents.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->resizeColumnsToContents();
    summary_->setObjectName(QStringLiteral("lblProfileSummary"));
    summary_->setWordWrap(true);
    QString summary = view.differences.empty()
                          ? ProfileTexts::tr("没有不同的行。")
                          : ProfileTexts::tr("共 %1 行不同。").arg(view.differences.size());
    // A differing baud code is told in the summary, because an apply does not write it. It is
    // mentioned only when both sides hold a code.
    if (view.wanted.baudCode && view.held.baudCode &&
        *view.wanted.baudCode != *view.held.baudCode) {
        summary = ProfileTexts::Then(
            summary, ProfileTexts::tr("配置文件的波特率代码为 %1（不写入，需要时请用“修改”）。")
                         .arg(*view.wanted.baudCode));
    }
    // From here on each sentence is appended to what is already there, so the order of these
    // blocks is the order the user reads.
    if (!view.logWarning.isEmpty()) summary = ProfileTexts::Then(summary, view.logWarning);
    if (!view.waiting.empty()) {
        summary = ProfileTexts::Then(
            summary,
            ProfileTexts::tr("这些组上次没有确认提交，应用时会再次发送它们的更新命令：%1。")
                .arg(CommitPartCaptions(view.waiting)));
    }
    if (mode == Mode::Apply && view.commitAll) {
        summary = ProfileTexts::Then(
            summary, ProfileTexts::tr("已勾选“应用时提交所有组”：每一组都发送更新命令。"));
    }
    if (mode == Mode::Apply) {
        summary = ProfileTexts::Then(
            summary,
            ProfileTexts::tr("只写入这些行，每组写完后发送该组的更新命令，然后读回核对。"));
    }
    summary_->setText(summary);

    auto* buttons = new QDialogButtonBox;
    if (mode == Mode::Apply) {
        // Only Apply mode sets write_; in Compare mode it stays null, so callers of
        // cmdWriteDifferences() must expect that.
        write_ = buttons->addButton(ProfileTexts::tr("写入不同的行"), QDialogButtonBox::AcceptRole);
        write_->setObjectName(QStringLiteral("cmdWriteDifferences"));
        buttons->addButton(ProfileTexts::tr("取消"), QDialogButtonBox::RejectRole);
    } else {
        buttons->addButton(ProfileTexts::tr("关闭"), QDialogButtonBox::RejectRole);
    }
    // Compare mode has no button with the accept role, so there the dialog can only end as
    // rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The widgets were created without a parent; adding them to the dialog's layout makes the
    // dialog their owner, which deletes them with it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(source_);
    column->addWidget(table_, 1);
    column->addWidget(summary_);
    column->addWidget(buttons);
    resize(620, 420);
}

// Blocks until the dialog is closed. Only the write button gives true; cancelling, Escape or
// closing the window all mean no.
bool DialogProfileQuestions::confirmApply(const ProfileView& view) {
    ProfileDifferenceDialog dialog(view, ProfileDifferenceDialog::Mode::Apply, parent_);
    return dialog.exec() == QDialog::Accepted;
}

// The result of exec is dropped, as there is nothing to decide.
void DialogProfileQuestions::showDifferences(const ProfileView& view) {
    ProfileDifferenceDialog dialog(view, ProfileDifferenceDialog::Mode::Compare, parent_);
    dialog.exec();
}
