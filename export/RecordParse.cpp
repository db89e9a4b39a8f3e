/*
 * Builds the numbered list of accepted records that both exports write from, and answers lookups
 * in it. ParseRecordSource picks the downloaded records when the source still vouches for them and
 * the text otherwise; both ways run through RecordLoop, so limit, counter and filter behave alike.
 * Pieces are numbered from 1 and rejected ones leave gaps, so a record has to be found by its
 * number and not by its position.
 */
#include "RecordParse.h"

#include "BoxNumber.h"
#include "ExportTexts.h"
#include "RecordText.h"

#include <algorithm>
#include <cmath>

RecordLimit RecordLimit::FromText(const QString& text) {
    RecordLimit result;
    const std::optional<double> number = ParseDecimal(text);
    if (!number) {
        result.problem = ExportTexts::tr("%1\n导出没有开始。")
                             .arg(BoxNumber::Whole(ExportTexts::tr("条数"), text, 0, 0).problem());
        return result;
    }
    // Floor rounds down on both sides of zero: "2.7" gives 2, "0.5" gives 0 and "-0.5" gives -1,
    // the last two meaning no limit. The bounds below are applied before the conversion, as a
    // double outside qint64's range must not be cast.
    const double whole = std::floor(*number);
    // Beyond any count of records a text can hold: no limit in effect either way.
    result.limit = whole > 1e15 ? qint64(1e15) : whole < -1 ? qint64(-1) : qint64(whole);
    return result;
}

QString RecordParse::totalCaption() const {
    return ExportTexts::tr("共%1条").arg(ExportRecordCount);
}

const ParsedRecord* RecordParse::record(int i) const {
    // Binary search works because RecordLoop appends in rising number order. The returned pointer
    // holds only while records is unchanged.
    const auto found = std::lower_bound(
        records.begin(), records.end(), i,
        [](const ParsedRecord& record, int number) { return record.number < number; });
    return found != records.end() && found->number == i ? &*found : nullptr;
}

QString RecordParse::RecordDates(int i) const {
    const ParsedRecord* found = record(i);
    return found ? found->date : QString();
}

float RecordParse::RecordValues(int j, int slot) const {
    // Slot 0 is record 1. A stored 2345 comes back as 23.45; a missing record or point gives 0,
    // just as a real zero does.
    const ParsedRecord* found = record(slot + 1);
    if (!found || j < 0 || j >= int(found->hundredths.size())) return 0.0f;
    return float(found->hundredths[size_t(j)]) / 100.0f;
}

QString RecordParse::lastLine() const {
    return records.empty() ? QString() : records.back().line;
}

QString RecordParse::lastLineEmptiedPerPiece() const {
    // If pieces 1 and 2 are records and 3 is rejected, this is empty while lastLine still gives
    // the line of record 2.
    return lastRejected ? QString() : lastLine();
}

namespace {

// The record loop over pieces 1 to last, record(i) giving piece i parsed: the counter, the
// record limit and the filter as the exports run them.
template <typename Parse>
RecordParse RecordLoop(int last, qint64 limit, int points, Parse record) {
    RecordParse parse;
    parse.ExportRecordCount = last;
    parse.points = points;
    for (int i = 1; i <= last; ++i) {
        // Set before the limit test, so with ten pieces and a limit of 5 the counter ends at 6,
        // though only five pieces were handled.
        parse.lastCounter = i;
        if (limit > 0 && i > limit) break;
        ParsedRecord parsed = record(i);
        parse.lastRejected = !parsed.isRecord;
        if (parsed.isRecord) parse.records.push_back(std::move(parsed));
    }
    // With last at 0 the loop never runs, yet the counter ends at 1; only an empty text, with last
    // at -1, keeps 0.
    if (last >= 0 && parse.lastCounter == 0) parse.lastCounter = 1;
    return parse;
}

}  // namespace

RecordParse ParseRecordText(const QString& text, qint64 limit, const RecorderModel& model) {
    const std::vector<QStringView> pieces = RecordPieceViews(text, model.recordBytes());
    // Piece 0 is whatever precedes the first marker and is no record, so three pieces mean a last
    // number of 2 and no pieces mean -1.
    return RecordLoop(int(pieces.size()) - 1, limit, model.points,
                      [&](int i) { return ParseRecord(i, pieces[size_t(i)], model.points); });
}

RecordParse ParseRecords(const std::vector<Record>& records, qint64 limit,
                         const RecorderModel& model) {
    RecordParse parse = RecordLoop(int(records.size()), limit, model.points, [&](int i) {
        return ParsedFromRecord(i, records[size_t(i - 1)], model.points);
    });
    parse.fromRecords = true;
    return parse;
}

int LastPiece(const RecordTextSource& source, const RecorderModel& model) {
    // Has to choose between records and text just as ParseRecordSource does, or the total shown
    // for a refused export would differ from that of a real one.
    if (const std::vector<Record>* records = source.unchangedRecords(model.points))
        return int(records->size());
    return int(RecordPieceViews(source.text, model.recordBytes()).size()) - 1;
}

RecordParse ParseRecordSource(const RecordTextSource& source, qint64 limit,
                              const RecorderModel& model) {
    if (const std::vector<Record>* records = source.unchangedRecords(model.points))
        return ParseRecords(*records, limit, model);
    return ParseRecordText(source.text, limit, model);
}
