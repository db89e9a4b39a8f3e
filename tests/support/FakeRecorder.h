#pragma once

#include "FakeSerialPort.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// A recorder in memory behind a FakeSerialPort: its registers, its coils and its record
/// memory. Function 3 reads the registers (0 where none was set; the record count in 0079),
/// 6 and 16 write them and echo, 5 records the coil and echoes; function 4 reads records of
/// 20 values whose bytes tell which record they are, with faults aimed at single records.
/// One register can be made to answer its writes with an exception; any other request gets
/// exception 4.
class FakeRecorder {
public:
    enum class Fault { BadCrc, Silent, Exception, NoMarker, Short };

    /// Registers only, answering every station, delayMs after each frame; it answers every
    /// frame sent on the port from now on.
    explicit FakeRecorder(FakeSerialPort& port, qint64 delayMs = 40);
    /// Records 1 to records as station (the count 30 ms after its read, a record 60 ms after
    /// its request); other stations get no answer. The test hands it to the port.
    explicit FakeRecorder(int records, int station = 2);

    /// Record n answers with the fault for its next times tries (-1: always).
    void fault(int number, Fault kind, int times = -1) { faults_[number] = {kind, times}; }
    /// Register 0079 answers with this raw value in place of the count.
    void setCountRegister(int value) { registers[kCountRegister] = std::uint16_t(value); }

    /// The 46 data bytes of record n: 5B, date 26-12-05 09:mm, then point p holds n * 100 + p.
    static QByteArray RecordData(int number);
    /// The reply to one frame, as the port's responder.
    std::vector<FakeSerialPort::Arrival> answer(const QByteArray& frame);
    std::vector<FakeSerialPort::Arrival> operator()(const QByteArray& frame) {
        return answer(frame);
    }

    std::map<std::uint16_t, std::uint16_t> registers;
    /// The coils switched on, in order.
    std::vector<int> coils;
    /// Writes to this register are refused with exception 4 and change nothing.
    std::optional<std::uint16_t> refuseWritesTo;
    /// Switching this coil on is refused with exception 4 and takes nothing up.
    std::optional<std::uint16_t> refuseCoil;
    /// Function-4 requests, as record numbers, in order.
    std::vector<int> asked;

private:
    static constexpr std::uint16_t kCountRegister = 0x79;
    struct Aimed {
        Fault kind;
        int times;
    };
    std::vector<FakeSerialPort::Arrival> record(const QByteArray& frame, int start);

    qint64 delayMs_;
    int records_ = 0;
    std::optional<int> station_;
    std::map<int, Aimed> faults_;
};
