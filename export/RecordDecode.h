#pragma once

#include "Record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// A date field in the "#00" format: a field of decimal digits as a number of at least two
/// digits ("9" gives "09"); any other field as it stands ("1A" stays "1A").
QString DateField(QStringView field);

/// "20" year "-" month "-" day " " hour ":" minute " " from fields 0 to 4 (the trailing blank
/// belongs to it). fields must hold at least five entries.
QString DateText(const std::vector<QStringView>& fields);

/// A field read as a hexadecimal number (upper or lower case digits); nothing for an empty
/// field, any other character or a number beyond 32 bits.
std::optional<qint64> HexField(QStringView field);

/// The value of a high and a low field in hundredths, by the stored records' sign rule
/// (StoredHundredths). A high field above 255 first loses every "0D". Nothing when a field is
/// not a hexadecimal number.
std::optional<qint64> DecodeValue(QStringView high, QStringView low);

/// One record piece as the exports see it.
struct ParsedRecord {
    int number = 0;         ///< i, the number of the piece
    bool isRecord = false;  ///< passed the filter; nothing else is set otherwise
    QString date;           ///< RecordDates(i), with its trailing blank
    /// The values decoded, in hundredths, point 1 first; fewer than the points when the pairs
    /// run out or a field is not hexadecimal.
    std::vector<qint64> hundredths;
    bool complete = false;  ///< no field failed: the record got to its end
    QString line;           ///< the record line of txtHaveDone as the record leaves it
};

/// Parses piece number i of a recorder of points points: the fields, the filter, the date and
/// up to points values.
ParsedRecord ParseRecord(int number, QStringView piece, int points);

/// Piece number i made from the record the download decoded, as ParseRecord makes it from the
/// record's piece: its date text and its values (up to points) by the stored records' sign
/// rule.
ParsedRecord ParsedFromRecord(int number, const Record& record, int points);
