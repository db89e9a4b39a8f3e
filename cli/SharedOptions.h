#pragma once

#include "CommandLine.h"

/// The options every command that talks to the recorder takes, and their help.
namespace SharedOptions {

/// --port, --baud, --station.
QList<OptionSpec> Link();
/// How a port is named and where the defaults come from.
QString LinkNotes();

}  // namespace SharedOptions
