#include "RegisterWrites.h"

#include "ModbusRequests.h"

TransactionSpec SetRegSpec() {
    TransactionSpec spec = TransactionSpec::plain(300);
    spec.secondWaitMs = 500;
    return spec;
}

TransactionSpec SetCoilSpec() {
    return TransactionSpec::plain(200);
}

TransactionSpec SetRegsSpec() {
    TransactionSpec spec = TransactionSpec::plain(200);
    spec.reply = TransactionSpec::Reply::Return;
    return spec;
}

RequestOutcome ModbusSetReg(TransactionEngine& engine, std::uint8_t station, std::uint16_t address,
                            std::uint16_t value) {
    return engine.transact(WriteRegister{station, address, value}, SetRegSpec());
}

RequestOutcome ModbusSetCoil(TransactionEngine& engine, std::uint8_t station, std::uint16_t address,
                             bool on) {
    return engine.transact(WriteCoil{station, address, on}, SetCoilSpec());
}

RequestOutcome ModbusSetRegs(TransactionEngine& engine, std::uint8_t station, std::uint16_t start,
                             const std::vector<std::uint16_t>& values) {
    return engine.transact(WriteRegisters::Of(station, start, values), SetRegsSpec());
}
