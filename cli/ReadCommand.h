#pragma once

#include "CommandLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

/// recorder-cli read: the live values of the 20 measuring points as CSV lines.
namespace ReadCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

/// One CSV line: the time, the station and the 20 values in the real-time page's format,
/// ended by a line feed. reply is a whole real-time reply of 20 registers.
QString CsvLine(const QDateTime& time, std::uint8_t station, const QByteArray& reply);

}  // namespace ReadCommand
