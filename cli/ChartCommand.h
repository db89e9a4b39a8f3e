#pragma once

#include "CommandLine.h"

#include <optional>
#include <vector>

/// recorder-cli chart: the record chart of a text export drawn as a PNG picture, without a
/// window, for reports.
namespace ChartCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

/// The points of "--points 1,2,5" as 0..19 in the order given; nothing, with why in words,
/// for a list with anything but the numbers 1 to 20, each once.
std::optional<std::vector<int>> PointList(const QString& text, QString* why);

}  // namespace ChartCommand
