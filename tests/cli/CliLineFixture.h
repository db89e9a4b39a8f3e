#pragma once

#include "CliProcess.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

/// recorder-cli in its program folder and the simulator as station 21, whose line is the
/// device of port 4 (the port of the folder's comm.set).
class CliLineFixture {
public:
    /// Starts the simulator with the records stored and the further arguments; false (with a
    /// failure) if it did not.
    bool startSimulator(int records = 0, const QStringList& more = {}) {
        const QString link = cli.folder.filePath(QStringLiteral("recorder.pty"));
        if (!sim.start(link, QStringList{QStringLiteral("--station"), QStringLiteral("21"),
                                         QStringLiteral("--records"), QString::number(records)} +
                                 more)) {
            ADD_FAILURE() << sim.why().toStdString();
            return false;
        }
        cli.folder.write(QStringLiteral("ports.set"),
                         QStringLiteral("4,\"%1\"\r\n").arg(link).toUtf8());
        return true;
    }

    CliInstall cli;
    SimulatorProcess sim;
};
