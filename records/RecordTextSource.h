#pragma once

#include "Record.h"

#include <QString>

#include <vector>

/// The record piece of a record, as the record text holds it: its data bytes, each a blank and
/// two upper-case hex digits.
QString RecordPiece(const Record& record);

/// True when text is the pieces of records, in their order, and nothing else: the record text
/// as the download wrote it for them.
bool IsRecordTextOf(QStringView text, const std::vector<Record>& records);

/// The record text of txtReceive as the exports and the record chart read it, with the records
/// the downloads of this run wrote into it.
struct RecordTextSource {
    // Implicit: a text alone is parsed, as text pasted or typed is.
    RecordTextSource(QString recordText = QString(),
                     const std::vector<Record>* downloadedRecords = nullptr)
        : text(std::move(recordText)), downloaded(downloadedRecords) {}

    QString text;
    /// In the order of their pieces; null when none were kept.
    const std::vector<Record>* downloaded = nullptr;

    /// The downloaded records, when the text is still just their pieces (nothing edited,
    /// pasted or cleared since) and each holds the values of points points; null when the
    /// text is to be parsed.
    const std::vector<Record>* unchangedRecords(int points) const;
};
