/*
 * Builds the group for the record count and the record pointer as a two-row grid, then hides the
 * pointer row. It makes no connections and sends no requests; users of the group reach the widgets
 * through its accessors. The hidden widgets exist all the same, so their accessors return valid
 * pointers.
 */
#include "CounterGroup.h"

#include "RecordsTexts.h"
#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The box starts at "0", so it holds a number before anything has been read.
QLineEdit* Box(const char* name) {
    auto* box = Named(new QLineEdit(QStringLiteral("0")), QString::fromLatin1(name));
    box->setMaximumWidth(72);
    return box;
}

QPushButton* Button(const char* name, const QString& caption) {
    return Named(new QPushButton(caption), QString::fromLatin1(name));
}

}  // namespace

CounterGroup::CounterGroup(QWidget* parent)
    : QGroupBox(RecordsTexts::tr("有效记录总数（及指针）"), parent),
      txtRecord_(Box("txtRecord")),
      txtRecPoint_(Box("txtRecPoint")),
      cmdPoint_(Button("cmdPoint", RecordsTexts::tr("读条数"))),
      cmdClearRecCount_(Button("cmdClearRecCount", RecordsTexts::tr("清条数"))),
      cmdWritePoint_(Button("cmdWritePoint", RecordsTexts::tr("写指针"))),
      cmdWriteREC_(Button("cmdWriteREC", RecordsTexts::tr("清指针"))) {
    setObjectName(QStringLiteral("Frame14(1)"));
    auto* countLabel = Named(new QLabel(RecordsTexts::tr("条数")), QStringLiteral("Label2(4)"));
    Label(countLabel, txtRecord_);
    auto* pointerLabel = Named(new QLabel(RecordsTexts::tr("指针")), QStringLiteral("Label2(5)"));
    Label(pointerLabel, txtRecPoint_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(countLabel, 0, 0);
    grid->addWidget(txtRecord_, 0, 1);
    grid->addWidget(cmdPoint_, 0, 2);
    grid->addWidget(cmdClearRecCount_, 0, 3);
    grid->addWidget(pointerLabel, 1, 0);
    grid->addWidget(txtRecPoint_, 1, 1);
    grid->addWidget(cmdWritePoint_, 1, 2);
    grid->addWidget(cmdWriteREC_, 1, 3);
    // Column 4 holds no widget and takes all the spare width, which keeps the controls together at
    // the left.
    grid->setColumnStretch(4, 1);
    // The pointer row is kept from the recorder's first window but never shown.
    for (QWidget* hidden :
         {static_cast<QWidget*>(pointerLabel), static_cast<QWidget*>(txtRecPoint_),
          static_cast<QWidget*>(cmdWritePoint_), static_cast<QWidget*>(cmdWriteREC_)}) {
        // An explicit hide outlasts showing the parent, so the row stays out of sight when the
        // group appears, and the grid gives it no space.
        hidden->hide();
    }
}
