#pragma once

#include "CommandLine.h"

/// recorder-cli profile save|apply|diff FILE: a recorder's whole set-up to a file, a file to a
/// recorder (only the rows that differ, each group committed, read back), or the difference.
namespace ProfileCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace ProfileCommand
