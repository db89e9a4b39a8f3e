/*
 * Builds the grid of labelled boxes once in the constructor and keeps their pointers, so that
 * showValue() later changes only the text and text colour of one box.
 */
#include "ValueGroup.h"

#include "AcquisitionTexts.h"
#include "ValueDecoder.h"
#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kRowsPerColumn = 5;

}  // namespace

ValueGroup::ValueGroup(QWidget* parent) : QGroupBox(AcquisitionTexts::tr("温度组1"), parent) {
    setObjectName(QStringLiteral("Frame2(5)"));
    static_assert(kValueBoxCount == 20, "the group lays out four columns of five boxes");
    auto* grid = new QGridLayout(this);
    for (int index = 0; index < kValueBoxCount; ++index) {
        auto* box =
            Named(new QLineEdit(QStringLiteral("0")), QStringLiteral("txtValue1(%1)").arg(index));
        auto* label = Named(new QLabel(QStringLiteral("%1#").arg(index + 1)),
                            QStringLiteral("lblValue(%1)").arg(index));
        Label(label, box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMaximumWidth(80);
        // Column c (from 0) holds points 5c + 1 to 5c + 5, top to bottom.
        const int row = index % kRowsPerColumn;
        const int column = index / kRowsPerColumn;
        // Label and box take two grid columns for each column of points: index 7 gives row 2,
        // column 1, so "8#" goes to grid column 2 and its box to grid column 3.
        grid->addWidget(label, row, 2 * column);
        grid->addWidget(box, row, 2 * column + 1);
        txtValue1_[index] = box;
        lblValue_[index] = label;
    }
}

void ValueGroup::showValue(int index, const QString& text) {
    QLineEdit* box = txtValue1_.at(index);
    box->setText(text);
    // The palette is a copy, so nothing changes until it is set back; the box's other colours stay
    // as they were.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}
