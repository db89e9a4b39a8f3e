#pragma once

#include "TransactionEngine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

/// The three writes through which every settings command changes the recorder. Each is one
/// plain transaction on the engine: called from a command it is part of that command, called
/// on its own it is a command of its own. The station byte comes from txtStationID
/// (StationBox); the callers check their boxes, so every byte sent is the byte asked for.

/// Bytes 0 to 5 of the function-6 request: station, 06, StartaddressH, StartAddL, valueH, valueL.
QByteArray SetRegHead(std::uint8_t station, std::uint8_t StartaddressH, std::uint8_t StartAddL,
                      std::uint8_t valueH, std::uint8_t valueL);
/// Bytes 0 to 5 of the function-5 request: value 1 switches the coil on (FF 00), any other off.
QByteArray SetCoilHead(std::uint8_t station, std::uint8_t StartaddressH, std::uint8_t StartAddL,
                       int value);
/// Bytes 0 to 6 + 2N of the function-16 request; empty unless N lies in 1 to 127 and data
/// holds exactly 2N bytes.
QByteArray SetRegsHead(std::uint8_t station, std::uint16_t start, int N, const QByteArray& data);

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
