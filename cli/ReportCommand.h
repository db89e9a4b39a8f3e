#pragma once

#include "CommandLine.h"

/// recorder-cli report: the printable PDF report of a recorder and a period from the records
/// archive, drawn without a display.
namespace ReportCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace ReportCommand
