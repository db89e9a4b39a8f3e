/*
 * Builds the request bytes for Modbus functions 5, 6 and 16 and runs each as one transaction on
 * the engine. Every write pairs a head function, which lays out the bytes, with a spec function,
 * which sets the waits and where the reply goes. The heads stop short of the CRC that ends an RTU
 * frame. Only the block write can be refused before it reaches the engine.
 */
#include "WriteTransactions.h"

#include "Frames.h"

#include <QtDebug>

namespace {

QByteArray Head(std::uint8_t station, std::uint8_t function, std::uint8_t b2, std::uint8_t b3,
                std::uint8_t b4, std::uint8_t b5) {
    QByteArray head(6, '\0');
    head[0] = char(station);
    head[1] = char(function);
    head[2] = char(b2);
    head[3] = char(b3);
    head[4] = char(b4);
    head[5] = char(b5);
    return head;
}

}  // namespace

QByteArray SetRegHead(std::uint8_t station, std::uint8_t StartaddressH, std::uint8_t StartAddL,
                      std::uint8_t valueH, std::uint8_t valueL) {
    return Head(station, 6, StartaddressH, StartAddL, valueH, valueL);
}

QByteArray SetCoilHead(std::uint8_t station, std::uint8_t StartaddressH, std::uint8_t StartAddL,
                       int value) {
    return Head(station, 5, StartaddressH, StartAddL, value == 1 ? 0xFF : 0x00, 0x00);
}

QByteArray SetRegsHead(std::uint8_t station, std::uint16_t start, int N, const QByteArray& data) {
    // The upper bound keeps the byte count within its single byte: 127 registers make 254, while
    // 128 would make 256 and wrap to 0.
    if (N < 1 || N > 127 || data.size() != 2 * N) return {};
    QByteArray head = Head(station, 16, std::uint8_t(start >> 8), std::uint8_t(start & 0xFF),
                           std::uint8_t(N >> 8), std::uint8_t(N & 0xFF));
    // Two registers from 0081 give station, 10 00 81 00 02, then 04 and the four data bytes, 11
    // bytes in all.
    head.append(char(2 * N));
    head.append(data);
    return head;
}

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
    // Replaces the reply handling that plain sets, so that the caller gets the bytes to show.
    spec.reply = TransactionSpec::Reply::Return;
    return spec;
}

TransactionResult ModbusSetReg(TransactionEngine& engine, std::uint8_t station,
                               std::uint8_t StartaddressH, std::uint8_t StartAddL,
                               std::uint8_t valueH, std::uint8_t valueL) {
    return engine.transact(SetRegHead(station, StartaddressH, StartAddL, valueH, valueL),
                           SetRegSpec());
}

TransactionResult ModbusSetCoil(TransactionEngine& engine, std::uint8_t station,
                                std::uint8_t StartaddressH, std::uint8_t StartAddL, int value) {
    return engine.transact(SetCoilHead(station, StartaddressH, StartAddL, value), SetCoilSpec());
}

QString ModbusSetRegs(TransactionEngine& engine, std::uint8_t station, std::uint16_t start, int N,
                      const QByteArray& data, QByteArray* reply) {
    // Cleared before anything can fail, so no bytes of an earlier call survive a refusal. It also
    // comes before data is read, so reply must not point to the array passed as data.
    if (reply) reply->clear();
    const QByteArray head = SetRegsHead(station, start, N, data);
    if (head.isEmpty()) {
        // A frame whose count or byte count would not match its data is never sent.
        qWarning("ModbusSetRegs: %d registers with %d data bytes refused", N, int(data.size()));
        return {};
    }
    const TransactionResult result = engine.transact(head, SetRegsSpec());
    // Empty text stands for a refused block and for an unsent request alike; only the refusal is
    // logged here.
    if (!result.sent) return {};
    if (reply) *reply = result.reply;
    return ShowHex(result.reply);
}
