#include "RegisterWrites.h"

#include "Frames.h"
#include "ModbusRequests.h"

#include <QtDebug>

namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return std::uint16_t(high << 8 | low);
}

}  // namespace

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

TransactionResult ModbusSetReg(TransactionEngine& engine, std::uint8_t station,
                               std::uint8_t StartaddressH, std::uint8_t StartAddL,
                               std::uint8_t valueH, std::uint8_t valueL) {
    const WriteRegister write{station, Word(StartaddressH, StartAddL), Word(valueH, valueL)};
    return engine.transact(write.head(), SetRegSpec());
}

TransactionResult ModbusSetCoil(TransactionEngine& engine, std::uint8_t station,
                                std::uint8_t StartaddressH, std::uint8_t StartAddL, int value) {
    const WriteCoil write{station, Word(StartaddressH, StartAddL), value == 1};
    return engine.transact(write.head(), SetCoilSpec());
}

QString ModbusSetRegs(TransactionEngine& engine, std::uint8_t station, std::uint16_t start, int N,
                      const QByteArray& data, QByteArray* reply) {
    if (reply) reply->clear();
    const WriteRegisters write{station, start, data};
    if (data.size() != 2 * qint64(N) || !write.valid()) {
        // A frame whose count or byte count would not match its data is never sent.
        qWarning("ModbusSetRegs: %d registers with %d data bytes refused", N, int(data.size()));
        return {};
    }
    const TransactionResult result = engine.transact(write.head(), SetRegsSpec());
    if (!result.sent) return {};
    if (reply) *reply = result.reply;
    return ShowHex(result.reply);
}
