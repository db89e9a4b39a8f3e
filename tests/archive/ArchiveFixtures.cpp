/*
 * Makes recorder data by calculation, so the same number, start and seed give the same record
 * again and a test can compare without keeping a copy. Records can also be turned into the hex
 * text of a download, and the export is made by parsing that text, not directly from the records.
 */
#include "ArchiveFixtures.h"

#include "Frames.h"
#include "RecordParse.h"
#include "TextExport.h"

namespace ArchiveFixtures {

namespace {

// Holds for 0 to 99: 47 becomes 0x47, the tens in the upper four bits.
std::uint8_t Bcd(int value) {
    return std::uint8_t((value / 10) << 4 | (value % 10));
}

}  // namespace

// The year is kept as two digits, so the moment must lie between 2000 and 2099. Seconds are
// dropped.
std::array<std::uint8_t, 5> BcdDate(const QDateTime& moment) {
    const QDate day = moment.date();
    const QTime time = moment.time();
    return {Bcd(day.year() - 2000), Bcd(day.month()), Bcd(day.day()), Bcd(time.hour()),
            Bcd(time.minute())};
}

Record Made(int number, const QDateTime& start, int seed) {
    Record record;
    record.number = number;
    // Record 1 falls on the start itself and record 61 an hour later.
    record.date = BcdDate(start.addSecs(60LL * (number - 1)));
    record.values.resize(20);
    for (int p = 0; p < 20; ++p) {
        // For number 1, point index 0 and seed 0 this is 7, and the raw value 1007.
        const int shape = (number * 7 + p * 13 + seed * 31) % 3000;
        // Point 20 has no sensor ("-00.01"), point 19 goes below zero now and then.
        std::uint16_t raw = std::uint16_t(1000 + p * 100 + shape);
        if (p == 19) raw = 0xFFFF;
        // A negative number in 16 bits: record 5 with seed 0 has shape 269, so -250 - 69 = -319 is
        // stored as 65217.
        if (p == 18 && number % 5 == 0) raw = std::uint16_t(65536 - 250 - shape % 100);
        record.values[size_t(p)] = raw;
    }
    return record;
}

std::vector<Record> MadeRange(int from, int to, const QDateTime& start, int seed) {
    std::vector<Record> records;
    for (int number = from; number <= to; ++number)
        records.push_back(Made(number, start, seed));
    return records;
}

QString RecordText(const std::vector<Record>& records) {
    QString text;
    for (const Record& record : records) {
        // One record is 46 bytes: the marker, five date bytes and 20 values with the high byte
        // first.
        QByteArray data;
        data.append(char(0x5B));
        for (const std::uint8_t byte : record.date)
            data.append(char(byte));
        for (const std::uint16_t value : record.values) {
            data.append(char(value >> 8));
            data.append(char(value & 0xFF));
        }
        text += ShowHex(data);
    }
    return text;
}

QByteArray TextExport(const std::vector<Record>& records) {
    return TextExportFile(ParseRecordText(RecordText(records), 0, kRecorder20));
}

}  // namespace ArchiveFixtures
