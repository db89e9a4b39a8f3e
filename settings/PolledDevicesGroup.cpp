/*
 * Lays out the box for the number of polled devices, its range note, three buttons and a status
 * note. The controls are made without a parent and pass to the group when the grid takes them.
 * Clicks and the status note's text come from outside, through the accessors.
 */
#include "PolledDevicesGroup.h"

#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include <QGridLayout>

using namespace SettingsWidgets;

PolledDevicesGroup::PolledDevicesGroup(QWidget* parent)
    : QGroupBox(SettingsTexts::tr("RS485 MODBUS-RTU轮循设备总数"), parent),
      txtChannel_(Box(QStringLiteral("txtChannel(80)"), QStringLiteral("0"), 60)),
      cmdReadP_(Button(QStringLiteral("cmdReadP(80)"), SettingsTexts::tr("读参数"))),
      cmdWriteP_(Button(QStringLiteral("cmdWriteP(80)"), SettingsTexts::tr("写参数"))),
      cmdWriteEEp_(Button(QStringLiteral("cmdWriteEEp(5)"), SettingsTexts::tr("更新到设备"))),
      note_(Note(QStringLiteral("lblDevicesUpdate"), QString())) {
    setObjectName(QStringLiteral("Frame13"));
    // The group's title is the only caption the box has.
    txtChannel_->setAccessibleName(title());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(txtChannel_, 0, 0);
    grid->addWidget(Note(QStringLiteral("Label15(0)"), SettingsTexts::tr("值为范围1-99")), 0, 1, 1,
                    2);
    grid->addWidget(cmdReadP_, 1, 0);
    grid->addWidget(cmdWriteP_, 1, 1);
    grid->addWidget(cmdWriteEEp_, 1, 2);
    // Beside the range note, where the row has room: the group has none below.
    grid->addWidget(note_, 0, 3);
    // An explicitly hidden child stays hidden when its page is shown, so the note needs its own
    // setVisible(true) once it has text.
    note_->hide();
    grid->setColumnStretch(3, 1);
}
