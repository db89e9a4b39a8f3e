/*
 * Turns each counter operation into a single request on the engine and returns its outcome without
 * interpreting it. The reads share one conversion to RegistersRead, the zero writes share
 * WriteZeros. Clearing the records takes two calls, ZeroRecordCount and then ClearRecords; the
 * caller must check the first before making the second, as nothing here links them.
 */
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
    ZeroWrite write;
    // A vector built from a size alone holds zeros, so the count of registers is the whole
    // payload.
    write.request =
        ModbusSetRegs(engine, station, start, std::vector<std::uint16_t>(std::size_t(registers)));
    if (write.request.sent) write.shown = ShowHex(write.request.reply);
    return write;
}

}  // namespace

RegistersRead ReadRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(engine.transact(ReadHoldingRegisters(station, RecorderMap::kRecordCount, 1),
                                       ReadCountSpec()));
}

RegistersRead ReadMonitor(TransactionEngine& engine, std::uint8_t station) {
    // Both registers come in one reply, so the two values belong together.
    return RegistersOf(engine.transact(
        ReadHoldingRegisters(station, RecorderMap::kStorageMonitor, 2), RegisterReadSpec()));
}

RegistersRead ReadSensorTotal(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(engine.transact(ReadHoldingRegisters(station, RecorderMap::kSensorTotal, 1),
                                       RegisterReadSpec()));
}

ZeroWrite ZeroRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return WriteZeros(engine, station, RecorderMap::kRecordCount, 1);
}

RequestOutcome ClearRecords(TransactionEngine& engine, std::uint8_t station) {
    return ModbusSetCoil(engine, station, RecorderMap::kCoilClearRecords, true);
}

ZeroWrite ZeroRecordPointer(TransactionEngine& engine, std::uint8_t station) {
    // Two registers in one write, so the pointer's halves are not zeroed by separate requests.
    return WriteZeros(engine, station, RecorderMap::kRecordPointer, 2);
}
