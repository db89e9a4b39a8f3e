/*
 * Decides which records to read next and into which series, from its arguments alone. The cases
 * are tried in order, each relying on the earlier ones being ruled out: an empty series, a fallen
 * count, a last record not yet read again, one that differs, and finally the series going on.
 */
#include "NewRecordsPlan.h"

#include <algorithm>

namespace {

NewRecordsPlan Reading(NewRecordsPlan::Kind kind, int series, int from, int to,
                       NewRecordsPlan::Clear clear = NewRecordsPlan::Clear::None) {
    NewRecordsPlan plan;
    // Only ReadNew becomes NothingNew: 121 to 120 is nothing new, while a next series with a count
    // of 0 keeps its kind.
    plan.kind = from > to && kind == NewRecordsPlan::Kind::ReadNew
                    ? NewRecordsPlan::Kind::NothingNew
                    : kind;
    plan.clear = clear;
    plan.series = series;
    plan.from = from;
    plan.to = to;
    return plan;
}

}  // namespace

NewRecordsPlan PlanNewRecords(const SeriesTail& tail, int count, int maxRecords,
                              const std::optional<Record>& readAgain, bool readAgainTried) {
    using Kind = NewRecordsPlan::Kind;
    using Clear = NewRecordsPlan::Clear;
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    count = std::clamp(count, 0, std::max(0, maxRecords));
    // The first series, or one that a download started but left empty: read from record 1.
    if (tail.series == 0 || tail.last == 0)
        return Reading(Kind::ReadNew, std::max(tail.series, 1), 1, count);
    const int next = tail.series + 1;
    if (count < tail.last) return Reading(Kind::NextSeries, next, 1, count, Clear::CountFell);
    if (!readAgain) {
        NewRecordsPlan plan;
        plan.kind = readAgainTried ? Kind::Undecided : Kind::CheckFirst;
        plan.series = tail.series;
        plan.check = tail.last;
        return plan;
    }
    // The record as the archive holds it, compared by what the recorder keeps of it.
    const bool same = tail.lastRecord && readAgain->number == tail.last &&
                      readAgain->date == tail.lastRecord->date &&
                      readAgain->values == tail.lastRecord->values;
    // A missing archived copy also counts as different.
    if (!same) {
        NewRecordsPlan plan = Reading(Kind::NextSeries, next, 1, count, Clear::RecordDiffers);
        plan.check = tail.last;
        return plan;
    }
    return Reading(Kind::ReadNew, tail.series, tail.last + 1, count);
}
