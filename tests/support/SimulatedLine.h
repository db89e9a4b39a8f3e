#pragma once

#include "Clock.h"
#include "EngineOn.h"
#include "QtSerialPort.h"
#include "SimulatorProcess.h"

#include <QStringList>
#include <QTemporaryDir>

/// The simulator and the real serial stack on its line: a QtSerialPort whose every port
/// number is the simulator's link, the real clock and one transaction engine with the status
/// the window shows of it.
class SimulatedLine : public EngineOn<QtSerialPort, EventLoopClock> {
public:
    SimulatedLine() : EngineOn([this](int) { return sim.linkPath(); }) {}

    /// Starts the simulator with the arguments and opens the port on its line at 19200.
    bool start(const QStringList& simulatorArguments, QString* why);
    static QStringList Stations(std::initializer_list<int> stations);

    QTemporaryDir dir;
    SimulatorProcess sim;
};
