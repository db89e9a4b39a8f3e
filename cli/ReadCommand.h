#pragma once

#include "CommandLine.h"
#include "LiveValues.h"

#include <QString>

/// recorder-cli read: the live values of the 20 measuring points as CSV lines.
namespace ReadCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

/// One CSV line: the time, the station and the values asked in the real-time page's format,
/// ended by a line feed; a value that did not come is an empty field.
QString CsvLine(const LiveValues& values);

}  // namespace ReadCommand
