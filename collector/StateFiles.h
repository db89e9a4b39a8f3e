#pragma once

#include "Payloads.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// The two kinds of file in a station's state folder, as bytes and back. A file is taken only
/// when every field is there with its type and its range: a file of another shape, a
/// misspelt key or a record number 0 is damaged, never read as a default. A record is kept as
/// its "piece", its data bytes as the record text holds them, which every version wrote.
namespace StateFiles {

/// "acked.json": the last record the broker acknowledged in order, and that record as read
/// (none in files from before the data was kept, and before the first record).
struct Acked {
    RecordPosition position;
    std::optional<Record> record;
};

/// {"series": S, "number": N, "piece": " 5B …"}; "piece" may be missing, N is 0 before the
/// first record. Why in words when the bytes are not such a file.
std::variant<Acked, QString> ParseAcked(const QByteArray& bytes);
QByteArray AckedJson(const Acked& acked);

/// A batch file: a non-empty array of {"series", "number" (from 1), "piece"}.
std::variant<std::vector<CollectedRecord>, QString> ParseBatch(const QByteArray& bytes);
QByteArray BatchJson(const std::vector<CollectedRecord>& records);

/// A record's data as the record text holds it: the marker 5B and the date and values of
/// the built recorder's points, each byte a blank and two upper-case hex digits.
bool IsRecordPiece(const QString& piece);
/// Record number of such a piece; nothing when it is none.
std::optional<Record> RecordOfPiece(int number, const QString& piece);

}  // namespace StateFiles
