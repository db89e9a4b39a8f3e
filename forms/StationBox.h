#pragma once

#include "BoxNumber.h"

#include <QString>

/// txtStationID "设备地址": the station byte 0 to 255 that every request but the real-time
/// read puts first in its frame.
BoxNumber StationBox(const QString& text);
