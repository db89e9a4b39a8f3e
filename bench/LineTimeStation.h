#pragma once

#include "SimulatedLine.h"

#include <cstdio>

/// Starts the simulator as station 2 taking the line's time at 19200 bit/s, with the engine
/// ending a read on its whole reply or at the fixed waits. False, with why on stderr, when
/// the simulator does not start.
inline bool StartLineTimeStation(SimulatedLine& line, bool wholeReply) {
    QString why;
    if (!line.start(SimulatedLine::Stations({2}) << QStringLiteral("--line-time"), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    line.engine.setEndOnWholeReply(wholeReply);
    return true;
}
