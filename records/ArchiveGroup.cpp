/*
 * Builds one row of archive controls and works out the name in use from the name box. That box
 * holds two names at once: its text is the user's choice and its placeholder the default, so a
 * changed default never overwrites what was typed.
 */
#include "ArchiveGroup.h"

#include "ElidedLabel.h"
#include "WidgetNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ArchiveGroup::ArchiveGroup(QWidget* parent)
    : QGroupBox(tr("记录档案"), parent),
      lblRecorderName_(Named(new QLabel(tr("记录仪名称")), QStringLiteral("lblRecorderName"))),
      txtRecorderName_(Named(new QLineEdit, QStringLiteral("txtRecorderName"))),
      cmdReadNew_(Named(new QPushButton(tr("读取新记录")), QStringLiteral("cmdReadNew"))),
      cmdReport_(Named(new QPushButton(tr("报告…")), QStringLiteral("cmdReport"))),
      lblArchive_(Named(new ElidedLabel(Qt::ElideMiddle), QStringLiteral("lblArchive"))) {
    setObjectName(QStringLiteral("FrameArchive"));
    lblRecorderName_->setBuddy(txtRecorderName_);
    txtRecorderName_->setToolTip(
        tr("档案按这个名字存放这台记录仪的记录；不填就用灰色的名字（端口和设备地址）"));
    // Wide enough for about sixteen capital M in the box's own font, so the width follows the
    // font.
    txtRecorderName_->setMinimumWidth(
        txtRecorderName_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 16);
    cmdReadNew_->setToolTip(tr("只读档案中还没有的记录，存入档案并显示在下面"));
    cmdReport_->setToolTip(tr("把档案中一台记录仪在一个时段的记录写成可以打印的 PDF 报告"));
    // With its size hint ignored, a long text cannot widen the window; the label takes the spare
    // width and elides.
    lblArchive_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->addWidget(lblRecorderName_);
    row->addWidget(txtRecorderName_);
    row->addWidget(cmdReadNew_);
    row->addWidget(cmdReport_);
    row->addWidget(lblArchive_, 1);
}

QString ArchiveGroup::recorderName() const {
    // A name of blanks alone counts as none, so the grey default applies.
    const QString typed = txtRecorderName_->text().trimmed();
    return typed.isEmpty() ? txtRecorderName_->placeholderText() : typed;
}

void ArchiveGroup::setDefaultName(const QString& name) {
    txtRecorderName_->setPlaceholderText(name);
}
