/*
 * Builds a one-row frame with the monitor button and two sunken labels that start at "0"; it
 * connects nothing itself, and its owner wires the button and fills the labels.
 */
#include "MonitorGroup.h"

#include "RecordsTexts.h"
#include "WidgetNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

MonitorGroup::MonitorGroup(QWidget* parent)
    : QGroupBox(RecordsTexts::tr("存储状态监测"), parent),
      cmdStartMonitor_(
          Named(new QPushButton(RecordsTexts::tr("开始监测")), QStringLiteral("cmdStartMonitor"))),
      lblStartCount_(Named(new QLabel(QStringLiteral("0")), QStringLiteral("lblStartCount"))),
      lblMinuterCount_(Named(new QLabel(QStringLiteral("0")), QStringLiteral("lblMinuterCount"))) {
    setObjectName(QStringLiteral("Frame8"));
    for (QLabel* label : {lblStartCount_, lblMinuterCount_}) {
        // The width of six zeros in the label's own font keeps the box from shrinking around a
        // short number.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    auto* row = new QHBoxLayout(this);
    row->addWidget(cmdStartMonitor_);
    row->addWidget(lblStartCount_);
    row->addWidget(lblMinuterCount_);
    row->addStretch();
}
