#pragma once

#include "TransactionEngine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

/// The three writes through which every settings and records command changes the recorder.
/// Each is one plain transaction on the engine: called from a command it is part of that
/// command, called on its own it is a command of its own. The station byte comes from
/// txtStationID (StationBox); the callers check their boxes, so every byte sent is the byte
/// asked for. The requests are WriteRegister, WriteCoil and WriteRegisters (ModbusRequests.h).

/// ModbusSetReg: writes register StartaddressH x 256 + StartAddL := valueH x 256 + valueL.
/// txtState shows the reply 300 ms after the send; it returns 500 ms later.
TransactionResult ModbusSetReg(TransactionEngine& engine, std::uint8_t station,
                               std::uint8_t StartaddressH, std::uint8_t StartAddL,
                               std::uint8_t valueH, std::uint8_t valueL);

/// ModbusSetCoil: switches a coil (value 1 on, else off). txtState shows the reply 200 ms
/// after the send, and it returns.
TransactionResult ModbusSetCoil(TransactionEngine& engine, std::uint8_t station,
                                std::uint8_t StartaddressH, std::uint8_t StartAddL, int value);

/// ModbusSetRegs: writes N registers from start with the 2N data bytes as given (each register
/// high byte first). Returns the reply as ShowHex text 200 ms after the send, and leaves
/// txtState to the caller; empty text when the port is closed or the block is not N whole
/// registers of 1 to 127. With reply given, it also receives the reply's bytes.
QString ModbusSetRegs(TransactionEngine& engine, std::uint8_t station, std::uint16_t start, int N,
                      const QByteArray& data, QByteArray* reply = nullptr);

/// The cycles of the three writes.
TransactionSpec SetRegSpec();
TransactionSpec SetCoilSpec();
TransactionSpec SetRegsSpec();
