#pragma once

#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "StatusPresenter.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <type_traits>
#include <utility>

/// The one transaction engine on a port and a clock of the test's own, with the status the
/// window shows of it, as every test of the cycle, the handlers and the lines sets it up. A
/// test fixture derives from it (beside ::testing::Test) and hands the port its arguments;
/// a port that runs on the clock (FakeSerialPort) is given the clock first.
template <typename PortType, typename ClockType>
struct EngineOn {
    template <typename... PortArguments>
    explicit EngineOn(PortArguments&&... arguments)
        : port(MadePort(clock, std::forward<PortArguments>(arguments)...)) {
        engine.setWatcher(&presenter);
    }
    EngineOn(const EngineOn&) = delete;
    EngineOn& operator=(const EngineOn&) = delete;

    ClockType clock;
    PortType port;
    LinkStatus status;
    StatusPresenter presenter{status};
    TransactionEngine engine{port, clock};

private:
    template <typename... PortArguments>
    static PortType MadePort(ClockType& clock, PortArguments&&... arguments) {
        if constexpr (std::is_constructible_v<PortType, ClockType&, PortArguments...>) {
            return PortType(clock, std::forward<PortArguments>(arguments)...);
        } else {
            return PortType(std::forward<PortArguments>(arguments)...);
        }
    }
};

/// The engine on a fake port and virtual time: the tests of timing and logic.
template <typename ClockType = VirtualClock, typename PortType = FakeSerialPort>
using EngineOnAFakePortOf = EngineOn<PortType, ClockType>;
using EngineOnAFakePort = EngineOn<FakeSerialPort, VirtualClock>;
