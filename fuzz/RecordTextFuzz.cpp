// The record text as the download writes it or a hand edit leaves it, with the count box:
// the parse, the two exports made from it, and the value texts read back.
#include "FuzzCheck.h"
#include "Record.h"
#include "RecordParse.h"
#include "RecordText.h"
#include "TextExport.h"
#include "WorkbookExport.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// "00.00" read back: the sign, the integer digits and the two decimals.
void ExpectHundredthsText(qint64 hundredths) {
    static const QRegularExpression shape(QStringLiteral("^(-?)([0-9]{2,})\\.([0-9]{2})$"));
    const QString text = FormatHundredths(hundredths);
    const QRegularExpressionMatch match = shape.match(text);
    FUZZ_EXPECT(match.hasMatch(), text);
    bool ok = false;
    const quint64 magnitude = (match.captured(2) + match.captured(3)).toULongLong(&ok);
    FUZZ_EXPECT(ok, text);
    const quint64 expected =
        hundredths < 0 ? quint64(0) - quint64(hundredths) : quint64(hundredths);
    FUZZ_EXPECT(magnitude == expected && match.captured(1).isEmpty() == (hundredths >= 0), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line is the count box "条数", the rest the record box.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const QString limitText = FuzzText(input.substr(0, cut));
    const QString text = cut == std::string::npos ? QString() : FuzzText(input.substr(cut + 1));

    const RecordLimit limit = RecordLimit::FromText(limitText);
    FUZZ_EXPECT(limit.ok() == limit.problem.isEmpty(), limitText);
    const qint64 limitValue = limit.limit.value_or(0);
    const RecordParse parse = ParseRecordText(text, limitValue, kRecorder20);

    const QStringList pieces = SplitRecordText(text, kRecorder20.recordBytes());
    FUZZ_EXPECT(parse.ExportRecordCount == pieces.size() - 1, text);
    FUZZ_EXPECT(pieces.join(QString()).size() <= text.size(), text);

    int previous = 0;
    int complete = 0;
    for (const ParsedRecord& record : parse.records) {
        FUZZ_EXPECT(record.isRecord, text);
        FUZZ_EXPECT(record.number > previous && record.number <= parse.ExportRecordCount, text);
        FUZZ_EXPECT(limitValue <= 0 || record.number <= limitValue, text);
        FUZZ_EXPECT(record.hundredths.size() <= size_t(kRecorder20.points), text);
        FUZZ_EXPECT(parse.record(record.number) == &record, text);
        FUZZ_EXPECT(parse.RecordDates(record.number) == record.date, text);
        FUZZ_EXPECT(record.line.startsWith(record.date), text);
        previous = record.number;
        if (record.complete) ++complete;
        for (std::size_t j = 0; j < record.hundredths.size(); ++j) {
            ExpectHundredthsText(record.hundredths[j]);
            (void)parse.RecordValues(int(j), record.number - 1);
        }
    }
    (void)parse.totalCaption();
    (void)parse.lastLineEmptiedPerPiece();

    // One line a complete record, each ended by CR LF.
    const QByteArray textFile = TextExportFile(parse);
    FUZZ_EXPECT(textFile.count("\r\n") >= complete, text);

    if (parse.ExportRecordCount + 2 <= Worksheet::kMaxRows) {
        const QByteArray workbook = RecordWorkbook(parse).toXls();
        FUZZ_EXPECT(workbook.size() % 512 == 0 && workbook.startsWith("\xD0\xCF\x11\xE0"), text);
    }

    // Every value a record can hold, including the ends of the range.
    if (size >= 8) {
        qint64 raw = 0;
        for (int i = 0; i < 8; ++i)
            raw = qint64(quint64(raw) << 8 | data[i]);
        ExpectHundredthsText(raw);
    }
    return 0;
}
