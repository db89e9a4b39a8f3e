#pragma once

#include "OutsidePeriods.h"

#include <QString>

/// The periods a point of the records was outside its limits, as `download --limits` prints
/// them on standard output: one a line, tab-separated, so that a script cuts the columns.
namespace OutsidePeriodLines {

/// point, kind ("超上限", "超下限", "缺传感器"), limit ("-" for a missing sensor), the value
/// furthest beyond it, then record number and date of the first record outside, of the record
/// that raised the alarm and of the record that cleared it ("-" and "-" while still outside
/// at the last record read); a date that is no date is "-".
QString Line(const OutsidePeriod& period);

}  // namespace OutsidePeriodLines
