#pragma once

#include "CommandLine.h"

#include <QStringList>

/// recorder-cli export: a text export turned into the workbook the window writes for its
/// records, or into CSV, without a window and without the recorder.
namespace ExportCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

/// The command from its arguments (those after "export"), its help and its usage errors
/// included, as recorder-cli runs it before it loads any other command.
int RunArguments(const QStringList& arguments);

}  // namespace ExportCommand
