#include "StationBox.h"

BoxNumber StationBox(const QString& text) {
    return BoxNumber::Whole(QStringLiteral("设备地址"), text, 0, 255);
}
