// A text export given to recorder-cli export, as a hand edit, a cut copy or a wrong file
// leaves it: each record read back must be what its line says, and a line written for it
// as the text export writes one must read back as the same record.
#include "FuzzCheck.h"
#include "RecordDecode.h"
#include "TextExportRead.h"
#include "WorkbookExport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

namespace {

QByteArray LineOf(const TextExportRecord& record) {
    QByteArray line = '"' + record.date.toUtf8() + ' ';
    for (size_t v = 0; v < record.values; ++v)
        line += FormatHundredths(record.hundredths[v]).toLatin1() + ' ';
    return line + '@' + QByteArray::number(record.number) + "\"\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<TextExportRecord> records;
    const QStringList skipped =
        ReadTextExport(bytes, [&](const TextExportRecord& record) { records.push_back(record); });
    // A line of blanks, tabs and carriage returns alone holds nothing (nor a byte-order mark
    // at the start); every other one is read as a record or named.
    qsizetype lines = 0;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray& line : text.split('\n'))
        lines += std::any_of(line.begin(), line.end(),
                             [](char c) { return c != ' ' && c != '\t' && c != '\r'; });
    FUZZ_EXPECT(qsizetype(records.size()) + skipped.size() == lines, QString::fromUtf8(bytes));

    std::set<int> numbers;
    RecordWorkbookWriter writer;
    for (const TextExportRecord& record : records) {
        const QString what = QString::fromUtf8(LineOf(record));
        FUZZ_EXPECT(numbers.insert(record.number).second, what);
        FUZZ_EXPECT(record.number >= 1, what);
        FUZZ_EXPECT(record.values >= 2 && record.values <= 20, what);
        FUZZ_EXPECT(
            record.date.startsWith(QLatin1String("20")) && record.date.endsWith(QLatin1Char(' ')),
            what);
        std::vector<TextExportRecord> again;
        const QStringList refused =
            ReadTextExport(LineOf(record), [&](const TextExportRecord& r) { again.push_back(r); });
        FUZZ_EXPECT(refused.isEmpty() && again.size() == 1, what);
        FUZZ_EXPECT(again[0].number == record.number && again[0].date == record.date &&
                        again[0].values == record.values &&
                        again[0].hundredths == record.hundredths,
                    what);
        writer.add(record.number, record.date, record.hundredths.data(), record.values);
    }
    // The collected form holds the same records, by number.
    const TextExportRead read = ReadTextExport(bytes);
    FUZZ_EXPECT(read.parse.records.size() == records.size() && read.skipped == skipped,
                QString::fromUtf8(bytes));
    for (size_t i = 1; i < read.parse.records.size(); ++i)
        FUZZ_EXPECT(read.parse.records[i - 1].number < read.parse.records[i].number,
                    QString::fromUtf8(bytes));
    return 0;
}
