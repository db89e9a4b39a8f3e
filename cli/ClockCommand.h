#pragma once

#include "CommandLine.h"
#include "RecorderClockFields.h"

/// recorder-cli clock: the recorder's clock read, or set from the computer's clock.
namespace ClockCommand {

CommandSpec Spec();
int Run(const ParsedOptions& options, const QString& programFolder);

/// The clock boxes as a date and time, "2026-12-26 14:05:09"; a box without text shows "??".
QString ClockText(const ClockTexts& texts);

}  // namespace ClockCommand
