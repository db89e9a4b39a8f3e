#pragma once

#include <QtGlobal>

#include <cstdint>

/// The raw value (value x 100, above 40000 negative) that point 0..19 of a station shows at
/// a moment. Point 0 has no sensor (0xFFFF), point 1 stays below zero, point 19 reads the
/// station address x 100, the others are temperatures moving slowly between 21 and 29 degrees.
std::uint16_t LiveValue(int station, int point, qint64 msecsSinceEpoch);
