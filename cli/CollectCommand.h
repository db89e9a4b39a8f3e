#pragma once

#include "CommandLine.h"

/// recorder-cli collect: the collector service, which reads every line of its collector file
/// and publishes to an MQTT broker until SIGTERM; --check validates the file and ends.
namespace CollectCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace CollectCommand
