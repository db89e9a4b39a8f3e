#include "RecorderIdentity.h"

#include "ArchiveRecord.h"

IdentityCheck CheckIdentity(const std::optional<RecorderFacts>& archived,
                            const RecorderTells& told) {
    IdentityCheck check;
    if (!archived) return check;
    check.archivedStation = archived->station;
    check.archivedInterval = archived->interval;
    // A recorder first met in an imported file has neither yet: nothing changed.
    check.stationChanged = archived->station && *archived->station != told.station;
    check.intervalChanged = archived->interval && *archived->interval != told.interval;
    check.kind = IdentityCheck::Kind::Matches;
    if (!told.first || !archived->fingerprint) return check;
    check.compared = true;
    const Record& first = *told.first;
    if (first.date == archived->fingerprint->date && first.values == archived->fingerprint->values)
        return check;
    // A clear leaves the recorder where it was, and its new first record comes after every
    // record it made before.
    const bool later = first.dateTime().isValid() && archived->latestDate &&
                       ArchiveRow::DateKey(first.date) >= *archived->latestDate;
    check.kind = later && !check.stationChanged && !check.intervalChanged
                     ? IdentityCheck::Kind::Cleared
                     : IdentityCheck::Kind::Differs;
    return check;
}
