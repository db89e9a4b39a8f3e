/*
 * Builds the record request and the wait settings of the reads, and turns replies into hex text or
 * a record.
 */
#include "RecordRequests.h"

#include "Frames.h"
#include "RecordLayout.h"

namespace RecordRequests {

ReadInputRegisters RecordRequest(std::uint8_t station, std::uint16_t start, int sensors) {
    return {station, start, std::uint16_t(RecordLayout::RecordRegisters(sensors))};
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
    spec.reply = TransactionSpec::Reply::ShowIfIntact;
    spec.extraEventPass = true;
    return spec;
}

QString ShowModbusDateHex(const QByteArray& reply) {
    if (reply.size() < 6) return QString();
    // Drops 3 bytes in front and 2 at the end: a 9-byte reply leaves the 4 bytes from index 3.
    return ShowHex(reply.mid(3, reply.size() - 5));
}

std::optional<Record> RecordOf(const CheckedReply& checked, int number, int sensors) {
    // Other kinds of reply are refused before decoding; ReadRecord counts the nullopt as a failed
    // try.
    if (checked.kind != CheckedReply::Kind::Registers) return std::nullopt;
    return Record::FromData(number, checked.data, sensors);
}

}  // namespace RecordRequests
