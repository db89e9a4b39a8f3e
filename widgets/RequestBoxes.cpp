/*
 * Builds a group box of four labelled line edits, each filled with a starting value, from one
 * table that pairs a label's name and caption with its box.
 */
#include "RequestBoxes.h"

#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

RequestBoxes::RequestBoxes(QWidget* parent)
    : QGroupBox(tr("MODBUS-RTU设置"), parent),
      txtStationID_(Named(new QLineEdit(QStringLiteral("2")), QStringLiteral("txtStationID"))),
      txtStartID_(Named(new QLineEdit(QStringLiteral("1")), QStringLiteral("txtStartID"))),
      txtFunID_(Named(new QLineEdit(QStringLiteral("3")), QStringLiteral("txtFunID"))),
      txtDataLength_(Named(new QLineEdit(QStringLiteral("32")), QStringLiteral("txtDataLength"))) {
    setObjectName(QStringLiteral("Frame10"));
    auto* grid = new QGridLayout(this);
    struct Row {
        const char* labelName;
        const char* caption;
        QLineEdit* box;
    };
    // The order here decides the place in the grid, not the number in the label's name. QT_TR_NOOP
    // only marks a caption for translation; tr() in the loop looks it up.
    const Row rows[] = {{"Label8(0)", QT_TR_NOOP("设备地址"), txtStationID_},
                        {"Label8(1)", QT_TR_NOOP("起始地址"), txtStartID_},
                        {"Label8(3)", QT_TR_NOOP("功能号"), txtFunID_},
                        {"Label8(2)", QT_TR_NOOP("数据长度"), txtDataLength_}};
    int column = 0;
    for (const Row& row : rows) {
        auto* label = Named(new QLabel(tr(row.caption)), QString::fromLatin1(row.labelName));
        Label(label, row.box);
        row.box->setMaximumWidth(56);
        // Two label and box pairs to a row: the third entry, index 2, gets row 1, columns 0 and 1.
        grid->addWidget(label, (column / 2), (column % 2) * 2);
        grid->addWidget(row.box, (column / 2), (column % 2) * 2 + 1);
        ++column;
    }
}
