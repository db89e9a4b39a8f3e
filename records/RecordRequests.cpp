#include "RecordRequests.h"

#include "Frames.h"
#include "RecordLayout.h"
#include "ReplyCheck.h"

namespace RecordRequests {

namespace {

constexpr std::uint8_t kReadHolding = 3;
constexpr std::uint8_t kReadInput = 4;

QByteArray Head(std::uint8_t station, std::uint8_t function, std::uint16_t address,
                std::uint16_t count) {
    QByteArray head;
    head.reserve(6);
    head.append(char(station));
    head.append(char(function));
    head.append(char(address >> 8));
    head.append(char(address & 0xFF));
    head.append(char(count >> 8));
    head.append(char(count & 0xFF));
    return head;
}

}  // namespace

QByteArray ReadCountHead(std::uint8_t station) {
    return Head(station, kReadHolding, kRecordCount, 1);
}

QByteArray MonitorHead(std::uint8_t station) {
    return Head(station, kReadHolding, kMonitor, 2);
}

QByteArray SensorTotalHead(std::uint8_t station) {
    return Head(station, kReadHolding, kSensorTotal, 1);
}

QByteArray RecordHead(std::uint8_t station, std::uint16_t start, int sensors) {
    return Head(station, kReadInput, start, std::uint16_t(RecordLayout::RecordRegisters(sensors)));
}

TransactionSpec ReadCountSpec() {
    return TransactionSpec::plain(300);
}

TransactionSpec RegisterReadSpec() {
    return TransactionSpec::plain(200);
}

TransactionSpec RecordSpec() {
    TransactionSpec spec = TransactionSpec::plain(300);
    spec.keepState = true;
    spec.reply = TransactionSpec::Reply::ShowIfCrcOk;
    spec.extraEventPass = true;
    return spec;
}

std::optional<QString> RegisterText(const QByteArray& data, int index) {
    if (data.size() < 2 * index + 2) return std::nullopt;
    const int value = std::uint8_t(data[2 * index]) << 8 | std::uint8_t(data[2 * index + 1]);
    if (value > 32767) return std::nullopt;
    return QString::number(value);
}

QString ShowModbusDateHex(const QByteArray& reply) {
    if (reply.size() < 6) return QString();
    return ShowHex(reply.mid(3, reply.size() - 5));
}

std::optional<QString> RecordPiece(const QByteArray& request, const QByteArray& reply) {
    const CheckedReply checked = CheckReply(request, reply);
    if (checked.kind != CheckedReply::Kind::Registers || checked.data.isEmpty() ||
        std::uint8_t(checked.data.at(0)) != RecordLayout::kRecordMarker) {
        return std::nullopt;
    }
    return ShowHex(checked.data);
}

}  // namespace RecordRequests
