/*
 * Runs the port settings and their recovery on a real QtSerialPort and an event-loop clock, with a
 * simulator process behind the link that COM3 resolves to. The fixture starts the simulator before
 * it opens the port. The test then stops the simulator, waits for the port to close, measures
 * processor time while nothing is there, and starts another simulator on the same path to see the
 * port open again.
 */
#include "Clock.h"
#include "EngineOn.h"
#include "LineChecks.h"
#include "PortRecovery.h"
#include "PortSettings.h"
#include "PortTexts.h"
#include "ProgramValues.h"
#include "QtSerialPort.h"
#include "RecordingMessages.h"
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The port group's logic on the real serial stack; COM3 is the simulator's link, which a
/// simulator started afresh on the same path takes over.
class VanishingSimulator : public ::testing::Test, public EngineOn<QtSerialPort, EventLoopClock> {
protected:
    // The lambda gives the same link for whatever port number it is asked. It reads the member
    // link, which is constructed after the EngineOn base, so nothing may resolve a port before the
    // constructor body is reached.
    VanishingSimulator() : EngineOn([this](int) { return link; }) {}

    void SetUp() override {
        values.PortNumber = 3;
        values.BaudRate = 19200;
        ASSERT_TRUE(startSimulator());
        settings.setUp();
        settings.portChosen(2);
        ASSERT_TRUE(port.isOpen()) << PortProblemText(port.openError()).toStdString();
    }

    // Also used for the restart: assigning to sim destroys the previous process object, while link
    // stays the same, so the port finds the new simulator under the old name.
    bool startSimulator() {
        sim = std::make_unique<SimulatorProcess>();
        const bool ok = sim->start(link, {QStringLiteral("--station"), QStringLiteral("21")});
        EXPECT_TRUE(ok) << sim->why().toStdString();
        return ok;
    }

    qsizetype realTimeRead() { return RealTimeReadLength(engine); }

    bool waitFor(const std::function<bool()>& condition, int ms) {
        return WaitFor(clock, condition, ms);
    }

    TempProgramFolder folder;
    QString link = folder.filePath(QStringLiteral("recorder.pty"));
    std::unique_ptr<SimulatorProcess> sim;
    ProgramValues values;
    RecordingMessages messages;
    PortSettings settings{engine, status, values, messages, folder.path()};
};

TEST_F(VanishingSimulator, ThePortClosesStopsSpinningAndOpensAgainWhenTheDeviceIsBack) {
    // A Modbus RTU reply with 20 registers takes 45 bytes: 3 ahead of the data, 40 of data and 2
    // of checksum.
    ASSERT_EQ(realTimeRead(), 45);
    sim->stop();
    ASSERT_TRUE(waitFor([&] { return !port.isOpen(); }, 3000)) << "the loss went unnoticed";
    EXPECT_TRUE(settings.recovery().noticeIsProblem());
    // PortIsOpen() tells what the user wants, port.isOpen() what the line is; after a loss they
    // differ.
    EXPECT_TRUE(settings.PortIsOpen());

    // A hung-up line left open wakes the event loop without end; a closed one lets it sleep.
    const double cpuBefore = ProcessCpuSeconds();
    clock.waitMs(1500);
    const double cpuIdle = ProcessCpuSeconds() - cpuBefore;
    RecordProperty("idle_cpu_seconds_of_1500ms", QString::number(cpuIdle, 'f', 4).toStdString());
    EXPECT_LT(cpuIdle, 0.3) << "the event loop spins on the lost line";

    EXPECT_EQ(realTimeRead(), 0);
    EXPECT_EQ(status.front(), LinkStatus::Image::NotConnected);

    ASSERT_TRUE(startSimulator());
    ASSERT_TRUE(waitFor([&] { return port.isOpen(); }, 3 * PortRecovery::kLookEveryMs))
        << "the port did not open again";
    EXPECT_FALSE(settings.recovery().noticeIsProblem());
    EXPECT_EQ(realTimeRead(), 45);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
