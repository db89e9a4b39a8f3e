#pragma once

#include "FakeSerialPort.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// A recorder in memory behind a FakeSerialPort, for the settings handlers: function 3 reads
/// its registers (0 where none was set), 6 and 16 write them and echo, 5 records the coil
/// and echoes. One register can be made to answer its writes with an exception, and one coil
/// its switching.
class FakeRecorder {
public:
    explicit FakeRecorder(FakeSerialPort& port, qint64 delayMs = 40);

    std::map<std::uint16_t, std::uint16_t> registers;
    /// The coils switched on, in order.
    std::vector<int> coils;
    /// Writes to this register are refused with exception 4 and change nothing.
    std::optional<std::uint16_t> refuseWritesTo;
    /// Switching this coil on is refused with exception 4 and takes nothing up.
    std::optional<std::uint16_t> refuseCoil;

    std::vector<FakeSerialPort::Arrival> answer(const QByteArray& frame);

private:
    qint64 delayMs_;
};
