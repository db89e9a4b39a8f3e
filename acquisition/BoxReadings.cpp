/*
 * Turns the texts of the acquisition boxes into range-checked numbers, and the request boxes into
 * a real-time request. The BoxReadings functions each tie one caption to one range.
 * ReadRequestBoxes passes its readings through them and gathers the problems of all the boxes it
 * reads, so the user hears of them together; its result holds either a request or problems, not
 * both.
 */
#include "BoxReadings.h"

#include "AcquisitionBoxes.h"
#include "AcquisitionTexts.h"

namespace BoxReadings {

BoxNumber Function(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("功能号"), text, 0, 255);
}

BoxNumber Start(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("起始地址"), text, 1, 256);
}

BoxNumber Count(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("数据长度"), text, 0, 255);
}

BoxNumber Interval(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("定时(ms)"), text, 1, 65535);
}

BoxNumber FirstAddress(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("超始设备地址"), text, 0, 255);
}

BoxNumber LastAddress(const QString& text) {
    return BoxNumber::Whole(AcquisitionTexts::tr("终止设备地址"), text, 0, 255);
}

}  // namespace BoxReadings

RealTimeReading ReadRequestBoxes(const AcquisitionBoxes& boxes,
                                 std::optional<std::uint8_t> station) {
    RealTimeReading reading;
    auto take = [&reading](const BoxNumber& number) {
        if (!number.ok()) reading.problems << number.problem();
        return number;
    };
    // A station given by the caller wins, and then a bad text in the station box cannot cause a
    // problem.
    std::optional<std::uint8_t> address = station;
    if (!address) {
        const BoxNumber fromBox = take(StationBox(boxes.txtStationID()));
        if (fromBox.ok()) address = std::uint8_t(fromBox.value());
    }
    const BoxNumber function = take(BoxReadings::Function(boxes.txtFunID()));
    const BoxNumber start = take(BoxReadings::Start(boxes.txtStartID()));
    const BoxNumber count = take(BoxReadings::Count(boxes.txtDataLength()));
    // Past this point address is set: it came from the caller or from a station box that read
    // well.
    if (!reading.problems.isEmpty()) return reading;

    RealTimeRequest request;
    request.D1 = *address;
    request.d2 = std::uint8_t(function.value());
    // The box counts from 1 and the request from 0: 1 gives 0 and 256 gives 255, so the result
    // still fits a byte.
    request.d3 = std::uint8_t(start.value() - 1);
    request.d4 = std::uint8_t(count.value());
    reading.request = request;
    return reading;
}
