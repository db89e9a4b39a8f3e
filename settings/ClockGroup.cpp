/*
 * Builds the clock's controls: seven edit boxes, six of them laid out with captions from a table
 * and one kept hidden, over two buttons. It connects no signals and reads no clock; the accessors
 * hand the controls out.
 */
#include "ClockGroup.h"

#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include <QGridLayout>

using namespace SettingsWidgets;

namespace {

struct Field {
    int box;
    int label;  // the index of Label16
    const char* caption;
    int row;
    int column;
};

// Box 3 is left out on purpose: a row for it would put the hidden box into the grid.
constexpr Field kFields[] = {{6, 3, QT_TRANSLATE_NOOP("Settings", "年"), 0, 0},
                             {5, 1, QT_TRANSLATE_NOOP("Settings", "月"), 0, 1},
                             {4, 2, QT_TRANSLATE_NOOP("Settings", "日"), 0, 2},
                             {2, 4, QT_TRANSLATE_NOOP("Settings", "时"), 1, 0},
                             {1, 5, QT_TRANSLATE_NOOP("Settings", "分"), 1, 1},
                             {0, 6, QT_TRANSLATE_NOOP("Settings", "秒"), 1, 2}};

}  // namespace

ClockGroup::ClockGroup(QWidget* parent) : QGroupBox(SettingsTexts::tr("设备时钟"), parent) {
    setObjectName(QStringLiteral("设备时钟"));
    // All seven boxes must exist before the loop over kFields fetches them through txtTime.
    for (int i = 0; i < 7; ++i) {
        txtTime_[std::size_t(i)] = Box(QStringLiteral("txtTime(%1)").arg(i), QString(), 40);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    for (const Field& field : kFields) {
        auto* label = Caption(QStringLiteral("Label16(%1)").arg(field.label),
                              SettingsTexts::tr(field.caption));
        Label(label, txtTime(field.box));
        // A field takes two grid columns, box then label: column 2 lands in 4 and 5.
        grid->addWidget(txtTime(field.box), field.row, 2 * field.column);
        grid->addWidget(label, field.row, 2 * field.column + 1);
    }
    // The day of week travels in the month register but is never shown.
    txtTime_[3]->setParent(this);
    // The grid adopts only widgets added to it, hence the explicit parent; left visible, this box
    // would lie over the group's corner.
    txtTime_[3]->hide();
    cmdTimeWrite_ = Button(QStringLiteral("cmdTimeWrite"), SettingsTexts::tr("写入电脑时钟"));
    cmdTimeRead_ = Button(QStringLiteral("cmdTimeRead"), SettingsTexts::tr("读时钟"));
    // Three columns each, so the two buttons fill the six the fields use.
    grid->addWidget(cmdTimeWrite_, 2, 0, 1, 3);
    grid->addWidget(cmdTimeRead_, 2, 3, 1, 3);
}
