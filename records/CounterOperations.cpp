#include "CounterOperations.h"

#include "Frames.h"
#include "ModbusRequests.h"
#include "RecordRequests.h"
#include "RecorderMap.h"
#include "RegisterWrites.h"

using namespace RecordRequests;

namespace {

ZeroWrite WriteZeros(TransactionEngine& engine, std::uint8_t station, std::uint16_t start,
                     int registers) {
    const QByteArray zeros(2 * registers, '\0');
    ZeroWrite write;
    write.request = Request(engine, WriteRegisters{station, start, zeros}, SetRegsSpec());
    if (write.request.sent) write.shown = ShowHex(write.request.reply);
    return write;
}

}  // namespace

RegistersRead ReadRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine, ReadHoldingRegisters(station, RecorderMap::kRecordCount, 1),
                               ReadCountSpec()));
}

RegistersRead ReadMonitor(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine,
                               ReadHoldingRegisters(station, RecorderMap::kStorageMonitor, 2),
                               RegisterReadSpec()));
}

RegistersRead ReadSensorTotal(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine, ReadHoldingRegisters(station, RecorderMap::kSensorTotal, 1),
                               RegisterReadSpec()));
}

ZeroWrite ZeroRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return WriteZeros(engine, station, RecorderMap::kRecordCount, 1);
}

RequestOutcome ClearRecords(TransactionEngine& engine, std::uint8_t station) {
    const auto coil = std::uint8_t(RecorderMap::kCoilClearRecords);
    return Judge(WriteCoil{station, RecorderMap::kCoilClearRecords, true},
                 ModbusSetCoil(engine, station, 0, coil, 1));
}

ZeroWrite ZeroRecordPointer(TransactionEngine& engine, std::uint8_t station) {
    return WriteZeros(engine, station, RecorderMap::kRecordPointer, 2);
}
