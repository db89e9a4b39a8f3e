#pragma once

#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <QString>

#include <cstdint>

/// The record counter, the storage monitor and the values per record as operations with
/// results. Each runs its requests on the engine: called from a command it is part of that
/// command. No widgets: the window's handlers and the command line both drive them.

/// "读条数": register 0079, the number of stored records.
RegistersRead ReadRecordCount(TransactionEngine& engine, std::uint8_t station);
/// "开始监测": registers 007C and 007D.
RegistersRead ReadMonitor(TransactionEngine& engine, std::uint8_t station);
/// "读传感器总数": register 0088.
RegistersRead ReadSensorTotal(TransactionEngine& engine, std::uint8_t station);

/// What a write of zeros to a block of registers (function 16) gave.
struct ZeroWrite {
    RequestOutcome request;
    QString shown;  ///< the reply as txtState shows it; empty when nothing went out
};

/// The first step of "清条数": register 0079 := 0. The records stay until coil 3 follows.
ZeroWrite ZeroRecordCount(TransactionEngine& engine, std::uint8_t station);
/// The second step of "清条数": coil 3 on, which clears the records. Send it only once the
/// recorder echoed ZeroRecordCount.
RequestOutcome ClearRecords(TransactionEngine& engine, std::uint8_t station);
/// "清指针": registers 007A and 007B := 0.
ZeroWrite ZeroRecordPointer(TransactionEngine& engine, std::uint8_t station);
