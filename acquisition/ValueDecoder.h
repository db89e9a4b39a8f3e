#pragma once

#include "RecorderModel.h"
#include "ReplyCheck.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

/// The value boxes txtValue1(0) up of the real-time page, one a point of the built recorder.
inline constexpr int kValueBoxCount = kBuiltRecorder.points;

/// One point that a decoded reply brings: txtValue1(index) shows hundredths / 100.
struct DecodedValue {
    int index = 0;
    qint32 hundredths = 0;
    /// The register held FFFF, a point without a sensor, which the box shows as 00.00.
    bool noSensor = false;
    bool operator==(const DecodedValue&) const = default;
};

/// hundredths / 100 in the format "#00.00": two decimals, at least two integer digits, a
/// leading minus for negatives. Integer arithmetic, so -2 gives "-00.02", never "-0.00".
QString FormatValue(int hundredths);

/// DoData: the points a real-time reply brings, each its RegisterValue. Register k is bytes
/// 3 + 2k (high) and 4 + 2k, read from their fixed places whatever the reply's address,
/// function or CRC. A reply under five bytes, or a five-byte exception, brings nothing (five
/// other bytes are one register from a gateway, which sends no CRC); only the first MaxLength
/// points, at most the recorder's points, are decoded, and those whose two bytes the reply
/// does not hold do not come.
std::vector<DecodedValue> DoData(const QByteArray& inx, int MaxLength, int points);
