#pragma once

#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "StatusPresenter.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

/// The one transaction engine on a fake port and virtual time, with the status the window
/// shows of it, as every test of the cycle and of the handlers sets it up. A test fixture
/// derives from it beside ::testing::Test; ClockType and PortType name a clock or a port of
/// the test's own, and the arguments go to the port after the clock.
template <typename ClockType = VirtualClock, typename PortType = FakeSerialPort>
struct EngineOnAFakePortOf {
    template <typename... PortArguments>
    explicit EngineOnAFakePortOf(PortArguments... arguments) : port(clock, arguments...) {
        engine.setWatcher(&presenter);
    }

    ClockType clock;
    PortType port;
    LinkStatus status;
    StatusPresenter presenter{status};
    TransactionEngine engine{port, clock};
};

using EngineOnAFakePort = EngineOnAFakePortOf<>;
