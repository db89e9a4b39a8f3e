#pragma once

#include "CommandLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

/// One command of recorder-cli: its options and help, and what runs it.
struct CliCommand {
    CommandSpec spec;
    std::function<int(const ParsedOptions& options, const QString& programFolder)> run;
};

namespace CliProgram {

/// Every command, in the order the help lists them.
QList<CliCommand> Commands();

/// The program's own help: every command with every option, and the exit codes.
QString Overview();

/// "recorder-cli 0.1", the version of the build.
QString Version();

/// Runs the command the arguments (without the program name) name; returns the exit code.
/// A command that uses the program folder gets the one --folder names, or the one the
/// window would use for the executable in executableFolder.
int Run(const QStringList& arguments, const QString& executableFolder);

}  // namespace CliProgram
