/*
 * Builds the record interval box with its caption, range note and two buttons in a grid of three
 * rows; it connects no clicks and checks no value, which is left to whoever takes the controls
 * through the accessors.
 */
#include "IntervalGroup.h"

#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include <QGridLayout>

using namespace SettingsWidgets;

IntervalGroup::IntervalGroup(QWidget* parent)
    : QGroupBox(SettingsTexts::tr("记录时间间隔"), parent),
      txtRecInt_(Box(QStringLiteral("txtRecInt"), QStringLiteral("1"), 60)),
      cmdReadInterv_(Button(QStringLiteral("cmdReadInterv"), SettingsTexts::tr("读记录时间间隔"))),
      cmdSetRecInt_(Button(QStringLiteral("cmdSetRecInt"), SettingsTexts::tr("设置记录时间间隔"))) {
    setObjectName(QStringLiteral("Frame9"));
    auto* label = Caption(QStringLiteral("Label11(1)"), SettingsTexts::tr("时间间隔"));
    Label(label, txtRecInt_);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtRecInt_, 0, 1, Qt::AlignLeft);
    grid->addWidget(
        Note(QStringLiteral("Label11(0)"),
             SettingsTexts::tr("值范围：1-9999，0时则不记录,当需要两个时间差为整数时，"
                               "比如定时60秒，此值应设为59，建议此值大于59秒，以保证通讯流畅")),
        1, 0, 1, 3);
    grid->addWidget(cmdReadInterv_, 2, 0, 1, 2);
    grid->addWidget(cmdSetRecInt_, 2, 2);
    // Column 2 takes the spare width, so the caption and its box stay together at the left.
    grid->setColumnStretch(2, 1);
}
