/*
 * Starts the simulator on a link in the test's own folder and turns a refused start or command
 * into a test failure that carries the simulator's reason.
 */
#pragma once

#include "ModbusMaster.h"
#include "RawLine.h"

#include <SimulatorProcess.h>
#include <TempProgramFolder.h>

#include <gtest/gtest.h>

/// A simulator on a link in a folder of the test's own.
class SimulatorFixture : public ::testing::Test {
protected:
    QString linkPath() const { return folder_.filePath(QStringLiteral("recorder.pty")); }

    void startSimulator(const QStringList& arguments = {}) {
        ASSERT_TRUE(sim_.start(linkPath(), arguments)) << sim_.why().toStdString();
    }
    void command(const QString& line) {
        ASSERT_TRUE(sim_.command(line)) << line.toStdString() << ": " << sim_.why().toStdString();
    }

    // Declared before sim_ and so destroyed after it: the folder outlives the process that has its
    // link there.
    TempProgramFolder folder_;
    SimulatorProcess sim_;
};
