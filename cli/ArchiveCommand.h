#pragma once

#include "CommandLine.h"

/// recorder-cli archive: what the records archive holds (list), the records of a period as
/// the record page exports them (export), and old text exports taken into it (import).
namespace ArchiveCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace ArchiveCommand
