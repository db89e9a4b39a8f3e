#pragma once

#include <QString>

#include <vector>

/// Why a limits file (or a row of the window's limits table) is refused: a kind with its
/// numbers, put into words at the edge (LimitsProblemText), so that no reason is built here
/// in one language.
struct LimitsProblem {
    enum class Kind {
        Unreadable,           ///< path, reason: the file cannot be opened or read
        TooLarge,             ///< path: far larger than any limits file
        NotJson,              ///< line, reason: damaged JSON
        NotAnObject,          ///< the text is JSON but not an object
        WrongFormat,          ///< value: the "format" key names no limits file
        UnknownVersion,       ///< value
        DuplicateKey,         ///< line, key, other (the same key spelt otherwise), station, point
        UnknownKey,           ///< line, key; station and point when inside a station or a row
        NoStations,           ///< "stations" is missing or not a list
        BadStation,           ///< index (from 0), value: not an object, or no address 1 to 247
        DuplicateStation,     ///< station, line
        BadPoints,            ///< station: "points" is missing or not an object
        UnknownPoint,         ///< station, key, line, high: no point 1 to high
        PointSpeltOtherwise,  ///< station, point, key, line: "02" or "+2" for point 2
        RowNotObject,         ///< station, point, line
        NotANumber,           ///< station, point (0: the station's own key), key, value, line
        OutOfRange,           ///< station, point, key, value, low, high, inHundredths, line
        TooManyDecimals,      ///< station, point, key, value, line
        LowAboveHigh,         ///< station, point, low, high (hundredths), line
        HysteresisTooWide,    ///< station, point, value (hysteresis), high (high - low), line
        WriteFailed,          ///< path, reason
    };

    Kind kind = Kind::NotJson;
    int line = 0;  ///< the line of the file, from 1; 0 when unknown
    int station = 0;
    int point = 0;
    int index = -1;
    QString key{};
    QString other{};
    QString value{};  ///< the value as the file writes it
    qint64 low = 0;
    qint64 high = 0;
    bool inHundredths = false;  ///< low and high are hundredths (a limit), not a count
    QString path{};
    QString reason{};

    bool operator==(const LimitsProblem&) const = default;
};

using LimitsProblems = std::vector<LimitsProblem>;
