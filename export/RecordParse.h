#pragma once

#include "RecordDecode.h"
#include "RecordTextSource.h"
#include "RecorderModel.h"

#include <QString>

#include <optional>
#include <vector>

/// The record limit from the count box "条数" (txtRecord): its whole part (towards minus
/// infinity); 0 or less sets no limit.
struct RecordLimit {
    std::optional<qint64> limit;  ///< nothing when the box holds no number
    QString problem;              ///< for the user: the box "条数" and why
    bool ok() const { return limit.has_value(); }

    static RecordLimit FromText(const QString& text);
};

/// What the parse of one export leaves: ExportRecordCount, RecordDates, RecordValues and the
/// progress captions, from one record text.
struct RecordParse {
    /// The number of the last piece: -1 for an empty text, 0 for a text without a marker.
    int ExportRecordCount = -1;
    /// The points of the recorder the records came from: the values a record holds at most.
    int points = kBuiltRecorder.points;
    /// The pieces that passed the filter, in order, up to the record limit.
    std::vector<ParsedRecord> records;
    /// The record number lblCountIC shows at the end.
    int lastCounter = 0;
    /// The last piece handled was rejected by the filter.
    bool lastRejected = false;
    /// Made from the records of the download that wrote the text, not from the text.
    bool fromRecords = false;

    bool empty() const { return ExportRecordCount < 0; }
    /// "共" count "条", as Label4(3) shows it.
    QString totalCaption() const;
    /// RecordDates(i) for i from 0 to ExportRecordCount; entries not handled stay empty.
    QString RecordDates(int i) const;
    /// RecordValues(j, i - 1): the value of point j (0 for point 1) of record i.
    float RecordValues(int j, int slot) const;
    /// The record line that txtHaveDone holds at the end of a text export, which empties it
    /// for records only, or of a spreadsheet export, which empties it for every piece.
    QString lastLine() const;
    QString lastLineEmptiedPerPiece() const;
    /// The record of number i, if it passed the filter.
    const ParsedRecord* record(int i) const;
};

/// Parses the whole record text of a recorder of model. limit is the value of RecordLimit:
/// records above it are not handled when it is above 0.
RecordParse ParseRecordText(const QString& text, qint64 limit, const RecorderModel& model);

/// The parse of the text the download wrote for records, made from the records themselves
/// (each of the model's points): record i of the parse is the i-th of them, as it is the
/// text's piece i, whatever its number in the memory.
RecordParse ParseRecords(const std::vector<Record>& records, qint64 limit,
                         const RecorderModel& model);

/// ExportRecordCount of source without parsing it: the number of its last piece.
int LastPiece(const RecordTextSource& source, const RecorderModel& model);
/// The records of source where its text is still theirs, else its text parsed.
RecordParse ParseRecordSource(const RecordTextSource& source, qint64 limit,
                              const RecorderModel& model);
