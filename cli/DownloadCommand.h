#pragma once

#include "CommandLine.h"

/// recorder-cli download: Read Count, every stored record, then the text export and the
/// workbook in the window's formats.
namespace DownloadCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace DownloadCommand
