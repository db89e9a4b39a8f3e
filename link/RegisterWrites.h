#pragma once

#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <cstdint>
#include <vector>

/// The three writes through which every settings and records command changes the recorder.
/// Each is one plain transaction on the engine and gives the outcome it checked: called from a
/// command it is part of that command, called on its own it is a command of its own. The
/// station byte comes from txtStationID (StationBox); the callers check their boxes, so every
/// byte sent is the byte asked for. The requests are WriteRegister, WriteCoil and
/// WriteRegisters (ModbusRequests.h).

/// ModbusSetReg: writes register address := value (function 6). txtState shows the reply
/// 300 ms after the send; it returns 500 ms later.
RequestOutcome ModbusSetReg(TransactionEngine& engine, std::uint8_t station, std::uint16_t address,
                            std::uint16_t value);

/// ModbusSetCoil: switches a coil on or off (function 5). txtState shows the reply 200 ms
/// after the send, and it returns.
RequestOutcome ModbusSetCoil(TransactionEngine& engine, std::uint8_t station, std::uint16_t address,
                             bool on);

/// ModbusSetRegs: writes the values to the registers from start on (function 16), and returns
/// 200 ms after the send, leaving txtState to the caller. A block that is not 1 to 127
/// registers is never sent.
RequestOutcome ModbusSetRegs(TransactionEngine& engine, std::uint8_t station, std::uint16_t start,
                             const std::vector<std::uint16_t>& values);

/// The cycles of the three writes.
TransactionSpec SetRegSpec();
TransactionSpec SetCoilSpec();
TransactionSpec SetRegsSpec();
