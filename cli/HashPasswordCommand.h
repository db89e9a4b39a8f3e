#pragma once

#include "CommandLine.h"

/// recorder-cli hash-password: the login.set line of an account, with the password hashed.
namespace HashPasswordCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

}  // namespace HashPasswordCommand
