#include "ImportNumbers.h"

#include <algorithm>

namespace {

using Parting = ImportLineFault::Parting;

// The entries of the file in its order: a record taken, or a line left out.
struct Entry {
    int line = 0;
    const TextExportLine* record = nullptr;
    const TextExportFault* fault = nullptr;
};

}  // namespace

ImportNumbers KnownNumbers(const TextExportContent& content, int points) {
    ImportNumbers numbers;
    std::vector<Entry> entries;
    entries.reserve(content.records.size() + content.faults.size());
    for (const TextExportLine& record : content.records)
        entries.push_back({record.line, &record, nullptr});
    for (const TextExportFault& fault : content.faults)
        entries.push_back({fault.line, nullptr, &fault});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.line < b.line; });

    int last = 0;     // the number of the last record taken
    int damaged = 0;  // damaged lines since, each the line of one piece
    ImportLineFault parted;
    parted.what = ImportLineFault::What::NumbersUnknown;
    const auto part = [&](int line, Parting parting) {
        parted.line = line;
        parted.parting = parting;
    };
    for (const Entry& entry : entries) {
        if (entry.fault) {
            const TextExportFault& fault = *entry.fault;
            const bool known = parted.parting == Parting::None;
            // Past the parting, another record under a number taken is one more left out.
            if (!known && fault.what == TextExportFault::What::NumberTwice) {
                ++parted.records;
                continue;
            }
            // Two values or more, fewer than a record's: what the record parse leaves of a
            // piece cut short, after which every piece counts one more.
            if (known && fault.what == TextExportFault::What::WrongFieldCount &&
                fault.count >= kFewestExportValues && fault.count < points) {
                part(fault.line, Parting::CutPiece);
                parted.damage = fault;
                continue;
            }
            // Another record under a number already taken: numbers that begin again.
            if (known && fault.what == TextExportFault::What::NumberTwice) {
                part(fault.line, Parting::NumberBack);
                parted.number = fault.count;
                parted.damage = fault;
                parted.records = 1;
                continue;
            }
            ++damaged;
            ImportLineFault damage;
            damage.line = fault.line;
            damage.damage = fault;
            numbers.faults.push_back(damage);
            continue;
        }
        if (parted.parting != Parting::None) {
            ++parted.records;
            continue;
        }
        const int number = entry.record->record.number;
        if (number > last && number <= last + 1 + damaged) {
            last = number;
            damaged = 0;
            numbers.known.push_back(*entry.record);
            continue;
        }
        part(entry.line, number <= last ? Parting::NumberBack : Parting::PiecesWithoutLine);
        parted.number = number;
        parted.missing = number <= last ? 0 : number - last - 1 - damaged;
        parted.records = 1;
    }
    if (parted.parting != Parting::None) numbers.faults.push_back(parted);
    // The records taken rise with their lines; the faults go by line.
    std::stable_sort(
        numbers.faults.begin(), numbers.faults.end(),
        [](const ImportLineFault& a, const ImportLineFault& b) { return a.line < b.line; });
    return numbers;
}
