#include "CounterOperations.h"

#include "Frames.h"
#include "RecordRequests.h"
#include "WriteTransactions.h"

using namespace RecordRequests;

namespace {

ZeroWrite WriteZeros(TransactionEngine& engine, std::uint8_t station, std::uint16_t start,
                     int registers) {
    const QByteArray zeros(2 * registers, '\0');
    ZeroWrite write;
    write.request = Request(engine, SetRegsHead(station, start, registers, zeros), SetRegsSpec());
    if (write.request.sent) write.shown = ShowHex(write.request.reply);
    return write;
}

}  // namespace

RegistersRead ReadRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine, ReadCountHead(station), ReadCountSpec()));
}

RegistersRead ReadMonitor(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine, MonitorHead(station), RegisterReadSpec()));
}

RegistersRead ReadSensorTotal(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(Request(engine, SensorTotalHead(station), RegisterReadSpec()));
}

ZeroWrite ZeroRecordCount(TransactionEngine& engine, std::uint8_t station) {
    return WriteZeros(engine, station, kRecordCount, 1);
}

RequestOutcome ClearRecords(TransactionEngine& engine, std::uint8_t station) {
    const auto coil = std::uint8_t(kClearCoil);
    return Judge(SetCoilHead(station, 0, coil, 1), ModbusSetCoil(engine, station, 0, coil, 1));
}

ZeroWrite ZeroRecordPointer(TransactionEngine& engine, std::uint8_t station) {
    return WriteZeros(engine, station, kRecordPointer, 2);
}
