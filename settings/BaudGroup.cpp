/*
 * Builds the group box for the baud rate code, with a caption line, a note and a button stacked in
 * a column. The caption line is placed by hand from font metrics instead of a layout, so that one
 * box can lie inside the caption's own blanks.
 */
#include "BaudGroup.h"

#include "SettingsTexts.h"
#include "SettingsWidgets.h"

#include <QFontMetrics>
#include <QVBoxLayout>

using namespace SettingsWidgets;

BaudGroup::BaudGroup(QWidget* parent)
    : QGroupBox(SettingsTexts::tr("波特率"), parent),
      txtCurrentBuad_(Box(QStringLiteral("txtCurrentBuad"), QStringLiteral("2"), 28)),
      txtObjectBuad_(Box(QStringLiteral("txtObjectBuad"), QStringLiteral("0"), 28)),
      cmdBuadRate_(Button(QStringLiteral("cmdBuadRate"), SettingsTexts::tr("修改"))) {
    setObjectName(QStringLiteral("Frame7(1)"));
    // The caption and its two boxes share one line: the current code sits in the blanks after
    // the colon, the new code after the caption's end.
    auto* line = new QWidget;
    // The blanks after the colon are the current code's gap, in every language.
    const QString kCaption = SettingsTexts::tr("当前波特率：       更改为");
    // This must translate to the start of the whole caption, and "更改为" to its end: the gap is what
    // remains when both widths are subtracted.
    const QString kBeforeGap = SettingsTexts::tr("当前波特率：");
    Label2_ = Caption(QStringLiteral("Label2(13)"), kCaption);
    Label2_->setParent(line);
    txtCurrentBuad_->setParent(line);
    txtObjectBuad_->setParent(line);
    const QFontMetrics metrics(Label2_->font());
    const int gapStart = metrics.horizontalAdvance(kBeforeGap);
    const int gapWidth = metrics.horizontalAdvance(kCaption) - gapStart -
                         metrics.horizontalAdvance(SettingsTexts::tr("更改为"));
    // Leaves 2 pixels free on either side: a gap of 60 gives a box 56 wide, moved to gapStart + 2.
    // Below a gap of 24 the minimum of 20 holds.
    txtCurrentBuad_->setFixedWidth(qMax(20, gapWidth - 4));
    const int captionWidth = metrics.horizontalAdvance(kCaption);
    Label2_->setGeometry(0, 0, captionWidth + 2, kRowHeight);
    txtCurrentBuad_->move(gapStart + 2, 0);
    txtObjectBuad_->move(captionWidth + 6, 0);
    // Without a layout the line has no size hint, so the column needs a fixed size.
    line->setFixedSize(captionWidth + 6 + txtObjectBuad_->width(), kRowHeight);
    Label(Label2_, txtCurrentBuad_);
    txtCurrentBuad_->setAccessibleName(SettingsTexts::tr("当前波特率"));
    txtObjectBuad_->setAccessibleName(SettingsTexts::tr("更改为"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(3);
    column->addWidget(line);
    column->addWidget(
        Note(QStringLiteral("Label1(1)"),
             SettingsTexts::tr("值对应波特率 1-4800 2-9600 3-14400 4-19200 5-38400")));
    column->addWidget(cmdBuadRate_, 0, Qt::AlignLeft);
}
