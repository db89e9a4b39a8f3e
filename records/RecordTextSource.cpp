#include "RecordTextSource.h"

#include "RecordRequests.h"

#include <algorithm>

const std::vector<Record>* RecordTextSource::unchangedRecords(int points) const {
    if (!downloaded || downloaded->empty()) return nullptr;
    // A record of another length cuts the text where a record of points would not.
    const bool shaped = std::all_of(downloaded->begin(), downloaded->end(), [&](const Record& r) {
        return r.values.size() == size_t(points);
    });
    return shaped && RecordRequests::IsRecordTextOf(text, *downloaded) ? downloaded : nullptr;
}
