#pragma once

#include "CommandLine.h"

/// The options every command that talks to the recorder takes, and their help.
namespace SharedOptions {

/// The option naming the program folder: "folder".
QString FolderOption();

/// --port, --baud, --station, and --folder for the files they default from.
QList<OptionSpec> Link();
/// How a port is named and where the defaults come from.
QString LinkNotes();

}  // namespace SharedOptions
