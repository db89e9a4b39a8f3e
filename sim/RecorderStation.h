#pragma once

#include "RecorderClock.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <modbus/modbus.h>

#include <array>
#include <cstdint>
#include <optional>

/// One recorder on the line: its holding registers, coils, clock and record memory. They are
/// kept in a libmodbus mapping so that libmodbus makes the replies; this class adds what a
/// plain mapping cannot do: the computed registers, the refused addresses and the effects of
/// writes. Times come in as arguments (a monotonic millisecond count and the system clock).
class RecorderStation {
public:
    RecorderStation(int address, qint64 startMs, const QDateTime& startWall);
    ~RecorderStation();
    RecorderStation(const RecorderStation&) = delete;
    RecorderStation& operator=(const RecorderStation&) = delete;

    int address() const { return address_; }
    modbus_mapping_t* mapping() { return mapping_; }

    /// The exception code the recorder answers a request with before libmodbus looks at it
    /// (0: libmodbus decides). request is a whole RTU frame, CRC included.
    int refusal(const QByteArray& request) const;
    /// Brings the computed registers (live values, clock, count, monitor) up to now.
    void refresh(qint64 nowMs, const QDateTime& wall);
    /// The effects of a request that libmodbus has carried out and acknowledged.
    void apply(const QByteArray& request, qint64 nowMs, const QDateTime& wall);
    /// Stores a record when the record interval has passed since the last one.
    void tick(qint64 nowMs, const QDateTime& wall);
    /// When tick will next store a record; nothing while the interval is 0.
    std::optional<qint64> nextRecordMs() const;

    /// Stores one record dated by the recorder's clock; false when the memory is full.
    bool storeRecord(const QDateTime& wall);
    /// Fills the memory with count records one interval apart, the last one dated now.
    void preload(int count, const QDateTime& wall);
    int recordCount() const { return recordCount_; }

    /// Sets a holding register from the simulator's own command line. A live value set this
    /// way stays put. Returns why not when the register is computed or not in the map.
    std::optional<QString> setRegister(int reg, std::uint16_t value, qint64 nowMs);

private:
    std::uint16_t& holding(int reg) { return mapping_->tab_registers[reg]; }
    std::uint16_t holding(int reg) const { return mapping_->tab_registers[reg]; }
    void setDefaults();
    void writeRecord(int index, const QDateTime& date, qint64 valuesAtMs);
    void clearRecords();
    void scheduleFrom(qint64 nowMs);
    void wrote(int reg, std::uint16_t value, qint64 nowMs);

    int address_;
    modbus_mapping_t* mapping_;
    RecorderClock clock_;
    qint64 startMs_;
    std::array<std::optional<std::uint16_t>, RegisterMap::kPointCount> pinned_{};
    int recordCount_ = 0;
    int recordedSinceStart_ = 0;
    qint64 nextRecordMs_ = 0;
    bool clearArmed_ = false;
    std::uint16_t baudCode_ = 2;
};
