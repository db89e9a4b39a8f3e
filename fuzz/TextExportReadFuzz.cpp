// A text export given to recorder-cli export, as a hand edit, a cut copy or a wrong file
// leaves it: each record read back must be what its line says, and a line written for it
// as the text export writes one must read back as the same record.
#include "FuzzCheck.h"
#include "Record.h"
#include "TextExportRead.h"
#include "WorkbookExport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

namespace {

QByteArray LineOf(const Record& record) {
    QString line = QStringLiteral("\"") + record.dateText() + QStringLiteral("  ");
    for (int v = 0; v < int(record.values.size()); ++v)
        line += FormatHundredths(record.hundredths(v)) + QLatin1Char(' ');
    return line.toLatin1() + '@' + QByteArray::number(record.number) + "\"\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    const TextExportContent content = ReadTextExport(bytes, kFewestExportValues, kRecorder20);
    // A line of blanks, tabs and carriage returns alone holds nothing (nor a byte-order mark
    // at the start); every other one is read as a record, named, or a repeat of one read.
    int lines = 0;
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray& line : body.split('\n'))
        lines += std::any_of(line.begin(), line.end(),
                             [](char c) { return c != ' ' && c != '\t' && c != '\r'; });
    FUZZ_EXPECT(content.lines == lines, text);
    FUZZ_EXPECT(int(content.records.size() + content.faults.size()) <= lines, text);

    std::set<int> numbers;
    RecordWorkbookWriter writer(kRecorder20.points);
    int previous = 0;
    for (const TextExportLine& line : content.records) {
        const Record& record = line.record;
        const QString what = QString::fromUtf8(LineOf(record));
        FUZZ_EXPECT(numbers.insert(record.number).second, what);
        FUZZ_EXPECT(record.number > previous, what);
        previous = record.number;
        FUZZ_EXPECT(record.values.size() >= 2 && record.values.size() <= 20, what);
        FUZZ_EXPECT(line.line >= 1 && line.line <= int(body.count('\n')) + 1, what);
        const TextExportContent again =
            ReadTextExport(LineOf(record), kFewestExportValues, kRecorder20);
        FUZZ_EXPECT(again.faults.empty() && again.records.size() == 1, what);
        FUZZ_EXPECT(again.records[0].record == record, what);
        writer.add(record);
    }
    for (const TextExportFault& fault : content.faults)
        FUZZ_EXPECT(fault.line >= 1 && !Describe(fault).isEmpty(), text);
    return 0;
}
