#include "StationBox.h"

#include <QCoreApplication>

BoxNumber StationBox(const QString& text) {
    // Named as the request boxes show the box.
    return BoxNumber::Whole(QCoreApplication::translate("RequestBoxes", "设备地址"), text, 0, 255);
}
