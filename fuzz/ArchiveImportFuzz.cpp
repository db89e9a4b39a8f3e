// An old text export given to "archive import", as a hand edit or a wrong file leaves it: the
// records read back, each of which the text export writes again as the same line; and the
// same bytes as the archive's settings file.
#include "ArchiveSettings.h"
#include "FuzzCheck.h"
#include "ImportNumbers.h"
#include "RecordParse.h"
#include "RecordTextSource.h"
#include "TextExport.h"
#include "TextExportRead.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

// The text export of one record, through the record text the download writes.
QByteArray ExportLine(const Record& record) {
    return TextExportFile(ParseRecordText(RecordPiece(record), 0, kRecorder20));
}

constexpr int kWhole = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextExportContent content = ReadTextExport(bytes, kWhole, kRecorder20);
    const QString text = QString::fromUtf8(bytes);
    const int lines = int(bytes.count('\n')) + 1;
    FUZZ_EXPECT(content.lines <= lines, text);
    FUZZ_EXPECT(int(content.records.size() + content.faults.size()) <= content.lines, text);
    QSet<int> numbers;
    for (const TextExportLine& line : content.records) {
        const Record& record = line.record;
        FUZZ_EXPECT(line.line >= 1 && line.line <= lines, text);
        FUZZ_EXPECT(record.values.size() == 20u, text);
        FUZZ_EXPECT(record.number >= 1 && !numbers.contains(record.number), text);
        numbers.insert(record.number);
        // Written again, the record is the line it was read from, its number aside.
        const TextExportContent again = ReadTextExport(ExportLine(record), kWhole, kRecorder20);
        FUZZ_EXPECT(again.records.size() == 1u, text);
        Record same = again.records[0].record;
        same.number = record.number;
        FUZZ_EXPECT(same == record, text);
    }
    for (const TextExportFault& fault : content.faults) {
        FUZZ_EXPECT(fault.line >= 1 && fault.line <= lines, text);
        FUZZ_EXPECT(!Describe(fault).isEmpty(), text);
    }
    // The numbers the import takes rise from 1 without a piece unaccounted for, and every
    // record read is either taken or among those it says it left out.
    const ImportNumbers taken = KnownNumbers(content, kWhole);
    int previous = 0;
    int leftOut = 0;
    for (const TextExportLine& line : taken.known) {
        FUZZ_EXPECT(line.record.number > previous, text);
        previous = line.record.number;
    }
    FUZZ_EXPECT(
        taken.known.empty() || taken.known.front().record.number <= 1 + int(content.faults.size()),
        text);
    for (const ImportLineFault& fault : taken.faults) {
        FUZZ_EXPECT(!Describe(fault).isEmpty(), text);
        if (fault.what == ImportLineFault::What::NumbersUnknown) leftOut += fault.records;
    }
    FUZZ_EXPECT(taken.known.size() + size_t(leftOut) >= content.records.size(), text);
    const auto settings = ArchiveSettingsFile::ParseBytes(
        bytes, QStringLiteral("archive.json"), QStringLiteral("/p"), QStringLiteral("/d"));
    if (const auto* problem = std::get_if<ArchiveProblem>(&settings))
        FUZZ_EXPECT(!problem->settings.empty() && !Describe(*problem).isEmpty(), text);
    return 0;
}
