/*
 * Builds one channel group from its ParameterGroup: a grid of twenty rows, and beside or below it
 * the presets, the commands, the note and the progress line. pointRows decides the shape, either
 * two columns of ten rows with the controls beneath or one column of twenty with the controls at
 * its side. The widgets are created first and arranged last; the layout installed on the group
 * then becomes responsible for parenting them.
 */
#include "ChannelGroup.h"

#include "ChannelParameters.h"
#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace SettingsWidgets;

namespace {

// Labels of the arrays whose rows the window names by index.
QString Indexed(const char* array, int index) {
    // Index 23 of "txtChannel" gives the object name "txtChannel(23)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

}  // namespace

// group_ is a reference, so the ParameterGroup passed in must outlive this widget.
ChannelGroup::ChannelGroup(const ParameterGroup& group, QWidget* parent)
    : QGroupBox(SettingsTexts::tr(group.caption), parent), group_(group) {
    setObjectName(QString::fromUtf8(group.frame));
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(1);
    rows->setHorizontalSpacing(3);
    const int perColumn = group.pointRows ? kGroupSize / 2 : kGroupSize;
    for (int k = 0; k < kGroupSize; ++k) {
        // i numbers the box among those of all groups and goes into the object names; k is the row
        // in this group and indexes the arrays.
        const int i = group.firstBox + k;
        auto* label = Caption(Indexed("lblChannel", i),
                              group.pointRows ? SettingsTexts::tr("测点") : QString::number(k + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes_[std::size_t(k)] = Box(Indexed("txtChannel", i), QStringLiteral("0"));
        Label(label, boxes_[std::size_t(k)]);
        // Rows that all read "测点" are told apart by the point for a screen reader.
        boxes_[std::size_t(k)]->setAccessibleName(RowCaption(i));
        reads_[std::size_t(k)] = Button(Indexed("cmdReadP", i), SettingsTexts::tr("读参数"));
        writes_[std::size_t(k)] = Button(Indexed("cmdWriteP", i), SettingsTexts::tr("写参数"));
        const int row = k % perColumn;
        // A row takes four grid columns. With ten rows per column, k = 13 lands in row 3 with its
        // label in column 4, its box in 5 and its buttons in 6 and 7.
        const int column = 4 * (k / perColumn);
        rows->addWidget(label, row, column);
        rows->addWidget(boxes_[std::size_t(k)], row, column + 1);
        rows->addWidget(reads_[std::size_t(k)], row, column + 2);
        rows->addWidget(writes_[std::size_t(k)], row, column + 3);
    }
    // Column 4 holds the labels of the second half; the minimum width keeps them off the buttons
    // of the first.
    if (group.pointRows) rows->setColumnMinimumWidth(4, 12);

    txtCurrent_ = Box(Indexed("txtCurrent", group.number), QStringLiteral("1"));
    presets_.push_back(
        Button(Indexed("cmdCurrentSet", group.presetIndex), SettingsTexts::tr("统一预设")));
    // Here presets() holds two buttons, in the other groups one, so its size must not be taken as
    // fixed.
    if (group.number == 1) {
        presets_.push_back(Button(Indexed("cmdCurrentSet", 4), SettingsTexts::tr("顺序预设")));
    }
    cmdReadAlarm_ =
        Button(Indexed("cmdReadAlarm", group.number), SettingsTexts::tr(group.readCaption));
    cmdSetAll_ = Button(Indexed("cmdSetAll", group.number), SettingsTexts::tr(group.writeCaption));
    cmdWriteEEp_ =
        Button(Indexed("cmdWriteEEp", group.updateIndex), SettingsTexts::tr(group.updateCaption));
    // The preset box has no label of its own; its button says what it is for.
    txtCurrent_->setAccessibleName(
        SettingsTexts::tr("%1 统一预设").arg(SettingsTexts::tr(group.caption)));

    // While hidden the line takes no room in the layout. Setting its text does not show it; that
    // has to be done as well.
    progress_ = Note(Indexed("lblGroupWrite", group.number), QString());
    progress_->hide();
    // The first character is tested, so a group without a note needs an empty string, not a null
    // pointer.
    QLabel* note = *group.note ? Note(Indexed("Label13", group.number == 0 ? 0 : 1),
                                      SettingsTexts::tr(group.note))
                               : nullptr;

    if (group.pointRows) {
        // Ten rows leave room below them: presets and commands on one row under the rows.
        auto* commands = new QHBoxLayout;
        commands->setSpacing(3);
        commands->addWidget(txtCurrent_);
        for (QPushButton* preset : presets_)
            commands->addWidget(preset);
        commands->addSpacing(12);
        commands->addWidget(cmdReadAlarm_);
        commands->addWidget(cmdSetAll_);
        commands->addWidget(cmdWriteEEp_);
        commands->addStretch();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(4, 2, 4, 2);
        column->setSpacing(3);
        column->addLayout(rows);
        column->addLayout(commands);
        if (note) column->addWidget(note);
        column->addWidget(progress_);
        column->addStretch();
        // A widget accepts one layout of its own, so the second arrangement below must not be
        // reached.
        return;
    }
    // Twenty rows take the page's height: the group's controls stand in a column beside them.
    auto* commands = new QVBoxLayout;
    commands->setSpacing(3);
    commands->addWidget(txtCurrent_);
    for (QPushButton* preset : presets_)
        commands->addWidget(preset);
    commands->addSpacing(8);
    commands->addWidget(cmdReadAlarm_);
    commands->addWidget(cmdSetAll_);
    commands->addWidget(cmdWriteEEp_);
    if (note) commands->addWidget(note);
    commands->addWidget(progress_);
    commands->addStretch();
    // Passing this installs the row as the group's layout, and the widgets in the nested layouts
    // become the group's children.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addLayout(rows);
    row->addLayout(commands);
}
