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
    return ShowHex(reply.mid(3, reply.size() - 5));
}

std::optional<Record> RecordOf(const CheckedReply& checked, int number, int sensors) {
    if (checked.kind != CheckedReply::Kind::Registers) return std::nullopt;
    return Record::FromData(number, checked.data, sensors);
}

QString RecordPiece(const Record& record) {
    return ShowHex(record.data());
}

bool IsRecordTextOf(QStringView text, const std::vector<Record>& records) {
    // Compared in place, byte field by byte field: the text of a full memory is 400 000
    // characters, made once by the download.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    qsizetype at = 0;
    const auto byte = [&](std::uint8_t value) {
        if (at + 3 > text.size() || text[at] != QLatin1Char(' ') ||
            text[at + 1] != QLatin1Char(kDigits[value >> 4]) ||
            text[at + 2] != QLatin1Char(kDigits[value & 0x0F]))
            return false;
        at += 3;
        return true;
    };
    for (const Record& record : records) {
        if (!byte(RecordLayout::kRecordMarker)) return false;
        for (const std::uint8_t date : record.date)
            if (!byte(date)) return false;
        for (const std::uint16_t value : record.values)
            if (!byte(std::uint8_t(value >> 8)) || !byte(std::uint8_t(value & 0xFF))) return false;
    }
    return at == text.size();
}

}  // namespace RecordRequests
