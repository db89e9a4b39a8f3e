#pragma once

#include "BoxNumber.h"
#include "RealTimeRead.h"
#include "StationBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class AcquisitionBoxes;

/// The numbers the acquisition boxes give, each read with its caption so a problem names the
/// box the user sees.
namespace BoxReadings {

/// txtFunID "功能号": 0 to 255.
BoxNumber Function(const QString& text);
/// txtStartID "起始地址": 1 to 256, since the register sent is the box less 1.
BoxNumber Start(const QString& text);
/// txtDataLength "数据长度": 0 to 255.
BoxNumber Count(const QString& text);
/// txtTimerSet(0) "定时(ms)": 1 to 65535; an interval of 0 would never tick.
BoxNumber Interval(const QString& text);
/// txtStrarid "超始设备地址": 0 to 255.
BoxNumber FirstAddress(const QString& text);
/// txtEndId "终止设备地址": 0 to 255.
BoxNumber LastAddress(const QString& text);

}  // namespace BoxReadings

/// A real-time request read from the boxes, or every reason the boxes give none.
struct RealTimeReading {
    std::optional<RealTimeRequest> request;
    QStringList problems;
};

/// The request boxes as a real-time request. With a station (the multi-device loop's current
/// address) txtStationID is not read.
RealTimeReading ReadRequestBoxes(const AcquisitionBoxes& boxes,
                                 std::optional<std::uint8_t> station = std::nullopt);
