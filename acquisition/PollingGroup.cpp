/*
 * Builds the polling group: creates its boxes and buttons with their object names and starting
 * texts, then lays them out in a grid with their captions. The helpers keep naming uniform; no
 * click is handled here.
 */
#include "PollingGroup.h"

#include "AcquisitionTexts.h"
#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The name is read as Latin-1 and the starting text as UTF-8, so a name must keep to Latin-1
// characters.
QLineEdit* Box(const char* name, const char* text) {
    auto* box = Named(new QLineEdit(QString::fromUtf8(text)), QString::fromLatin1(name));
    box->setMaximumWidth(72);
    return box;
}

QPushButton* Button(const char* name, const QString& caption) {
    return Named(new QPushButton(caption), QString::fromLatin1(name));
}

// Takes the box as well as the caption, so the box must exist before its label is made.
QLabel* CaptionFor(QLineEdit* box, const char* name, const QString& caption) {
    auto* label = Named(new QLabel(caption), QString::fromLatin1(name));
    Label(label, box);
    return label;
}

}  // namespace

// The starting texts, 1000 ms and addresses 1 to 4, lie within the ranges BoxReadings accepts. The
// widgets are created without a parent; the grid set on this group makes the group their owner as
// they are added, so a widget left out of the grid would have none.
PollingGroup::PollingGroup(QWidget* parent)
    : QGroupBox(AcquisitionTexts::tr("单次采集"), parent),
      txtTimerSet_(Box("txtTimerSet(0)", "1000")),
      txtStrarid_(Box("txtStrarid", "1")),
      txtEndId_(Box("txtEndId", "4")),
      comDoOnce_(Button("comDoOnce", AcquisitionTexts::tr("单次"))),
      cmdOneM_(Button("cmdOneM", AcquisitionTexts::tr("循环"))),
      cmdStopOnce_(Button("cmdStopOnce", AcquisitionTexts::tr("停止"))),
      cmdLoop_(Button("cmdLoop", AcquisitionTexts::tr("多设备循检"))),
      cmdTrend_(Button("cmdTrend", AcquisitionTexts::tr("趋势图"))) {
    setObjectName(QStringLiteral("Frame11"));
    auto* grid = new QGridLayout(this);
    // First the one-device row: interval and its three buttons; below it the address range.
    grid->addWidget(CaptionFor(txtTimerSet_, "Label8(4)", AcquisitionTexts::tr("定时(ms)")), 0, 0);
    grid->addWidget(txtTimerSet_, 0, 1);
    grid->addWidget(comDoOnce_, 0, 2);
    grid->addWidget(cmdOneM_, 0, 3);
    grid->addWidget(cmdStopOnce_, 0, 4);
    grid->addWidget(CaptionFor(txtStrarid_, "Label8(6)", AcquisitionTexts::tr("超始设备地址")), 1,
                    0);
    grid->addWidget(txtStrarid_, 1, 1);
    grid->addWidget(CaptionFor(txtEndId_, "Label8(7)", AcquisitionTexts::tr("终止设备地址")), 1, 2);
    grid->addWidget(txtEndId_, 1, 3);
    grid->addWidget(cmdLoop_, 1, 4);
    // A row of its own, in the column of the loop button.
    grid->addWidget(cmdTrend_, 2, 4);
}
