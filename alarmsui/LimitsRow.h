#pragma once

#include "AlarmLimits.h"
#include "LimitsProblem.h"

#include <QString>

#include <array>
#include <optional>

/// The columns of a point's row in the limits table, in their order.
enum class LimitsColumn { Low, High, Hysteresis, Delay };
inline constexpr int kLimitsColumns = 4;

/// A row of the limits table as typed: the low, the high, the hysteresis and the delay.
struct LimitsRowText {
    std::array<QString, kLimitsColumns> cells{};

    const QString& at(LimitsColumn column) const { return cells[size_t(column)]; }
    bool empty() const;
};

/// What a row holds: the point's limits (none for an empty row: the point is not watched), or
/// every reason it cannot stand, named by station, point and the column's caption, with the
/// columns that hold them.
struct LimitsRowCheck {
    std::optional<PointLimits> limits;
    LimitsProblems problems;
    std::array<bool, kLimitsColumns> bad{};

    bool ok() const { return problems.empty(); }
};

/// The caption of a column: "下限", "上限", "回差", "延时（次）".
QString LimitsColumnCaption(LimitsColumn column);

/// Checks a row as typed. A limit left empty is absent; an empty hysteresis is 0 and an empty
/// delay 1, as in the file. A row that names no limit but a hysteresis or delay still watches
/// the point's sensor.
LimitsRowCheck CheckLimitsRow(int station, int point, const LimitsRowText& text);

/// The texts of a row for limits, empty cells for a point not watched.
LimitsRowText LimitsRowTexts(const PointLimits* limits);

/// The station's communication alarm as typed: nothing (empty: no such alarm), a count of
/// reads, or why the text is none.
struct CommsAfterCheck {
    std::optional<int> commsAfter;
    std::optional<LimitsProblem> problem;
};
CommsAfterCheck CheckCommsAfter(int station, const QString& text);
