/*
 * Brings up the simulator and then the serial port on its link, stopping at the first step that
 * fails.
 */
#include "SimulatedLine.h"
#include "PortTexts.h"

bool SimulatedLine::start(const QStringList& simulatorArguments, QString* why) {
    if (!dir.isValid()) {
        if (why) *why = QStringLiteral("no temporary folder");
        return false;
    }
    // This comes before port.open(), because linkPath() is empty until the simulator's start has
    // stored it.
    if (!sim.start(dir.filePath(QStringLiteral("recorder.pty")), simulatorArguments)) {
        if (why) *why = sim.why();
        return false;
    }
    port.setBaudRate(19200);
    if (!port.open()) {
        if (why) *why = PortProblemText(port.openError());
        return false;
    }
    return true;
}

// {1, 2} becomes --station 1 --station 2.
QStringList SimulatedLine::Stations(std::initializer_list<int> stations) {
    QStringList arguments;
    for (const int station : stations) {
        arguments << QStringLiteral("--station") << QString::number(station);
    }
    return arguments;
}
