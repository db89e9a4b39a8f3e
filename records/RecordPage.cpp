#include "RecordPage.h"

#include "OwnBackground.h"
#include "PicCounter.h"
#include "RecordsTexts.h"
#include "WidgetNames.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

RecordPage::RecordPage(QWidget* parent)
    : QWidget(parent),
      txtReceive_(Named(new QPlainTextEdit, QStringLiteral("txtReceive"))),
      txtHaveDone_(Named(new QPlainTextEdit, QStringLiteral("txtHaveDone"))) {
    txtReceive_->setAccessibleName(RecordsTexts::tr("记录数据"));
    // Its scroll bar changes with every append during a download.
    PaintOwnBackground(txtReceive_->verticalScrollBar());
    txtHaveDone_->setAccessibleName(RecordsTexts::tr("处理状态"));
    // The status line is one line high; long texts scroll sideways.
    txtHaveDone_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHaveDone_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int lineHeight = txtHaveDone_->fontMetrics().lineSpacing();
    txtHaveDone_->setFixedHeight(lineHeight + 2 * txtHaveDone_->frameWidth() + 8);

    auto* clear =
        Named(new QPushButton(RecordsTexts::tr("清空数据区")), QStringLiteral("cmdClearShow"));
    connect(clear, &QPushButton::clicked, this, &RecordPage::cmdClearShow_Click);

    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(clear);

    groups_ = new QHBoxLayout;
    column_ = new QVBoxLayout(this);
    column_->addLayout(groups_);
    column_->addWidget(txtReceive_, 1);
    column_->addWidget(txtHaveDone_);
    column_->addLayout(buttons_);

    // Over the page, outside its layout; hidden at start.
    picCounter_ = new PicCounter(this);
}

QString RecordPage::recordText() const {
    // Every piece begins with a blank, so the line break before it is the box's own. A break
    // typed by hand anywhere else stays in the text, and the parse treats it as the
    // downloaded text never holds it.
    QString text = txtReceive_->toPlainText();
    text.replace(QStringLiteral("\n "), QStringLiteral(" "));
    return text;
}

void RecordPage::appendPiece(const QString& piece) {
    // A piece of its own block: appending to one ever-longer line lays the whole line out
    // again on every record (about 100 s over a full memory); a new block costs only itself.
    txtReceive_->appendPlainText(piece);
}

void RecordPage::cmdClearShow_Click() {
    txtReceive_->clear();
    txtHaveDone_->clear();
}

void RecordPage::addGroup(QWidget* group) {
    groups_->addWidget(group);
}

void RecordPage::addRow(QWidget* row) {
    column_->insertWidget(column_->indexOf(txtReceive_), row);
}
