#include "LiveValues.h"

#include "RegisterMap.h"

#include <cmath>
#include <numbers>

std::uint16_t LiveValue(int station, int point, qint64 msecsSinceEpoch) {
    const double seconds = static_cast<double>(msecsSinceEpoch) / 1000.0;
    const auto wave = [seconds](double periodSeconds, double phase) {
        return std::sin(2.0 * std::numbers::pi * seconds / periodSeconds + phase);
    };
    if (point == 0) return 0xFFFF;
    if (point == RegisterMap::kPointCount - 1) return static_cast<std::uint16_t>(station * 100);
    if (point == 1) {
        // -2.50 give or take 0.20: always below zero.
        const int hundredths = -250 + static_cast<int>(std::lround(20.0 * wave(300.0, station)));
        return static_cast<std::uint16_t>(65536 + hundredths);
    }
    // Every point its own period of ten minutes and more, so neighbours drift apart.
    const double period = 600.0 + 37.0 * point;
    const double phase = 0.7 * point + 0.3 * station;
    return static_cast<std::uint16_t>(2500 + std::lround(400.0 * wave(period, phase)));
}
