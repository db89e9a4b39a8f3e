#pragma once

#include "ModbusRequests.h"
#include "Record.h"
#include "ReplyCheck.h"
#include "TransactionEngine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

/// The reads of the record counter, the storage monitor and the record download: their
/// cycles, and what is taken from a reply once the engine checked it. Their registers are
/// RecorderMap's.
namespace RecordRequests {

/// ReadRecords' request: function 4 from the start register, one record of S + 3 registers.
ReadInputRegisters RecordRequest(std::uint8_t station, std::uint16_t start, int sensors);

/// Read Count: the plain cycle with a 300 ms wait.
TransactionSpec ReadCountSpec();
/// Start Monitor and Read Sensor Total: the plain cycle with a 200 ms wait.
TransactionSpec RegisterReadSpec();
/// ReadRecords: 300 ms and one more pass of events; txtState keeps its text unless the
/// reply's CRC is right.
TransactionSpec RecordSpec();

/// The record piece of any reply: every byte from index 3 to the last but two, each as a
/// blank and two upper-case hex digits; empty for a reply of fewer than six bytes.
QString ShowModbusDateHex(const QByteArray& reply);

/// Record number of a checked reply that holds it whole: a whole reply to the record request
/// for its sensors, and the record marker 5B as its first data byte.
std::optional<Record> RecordOf(const CheckedReply& checked, int number, int sensors);

}  // namespace RecordRequests
