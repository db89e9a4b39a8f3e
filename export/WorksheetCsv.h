#pragma once

#include <QByteArray>
#include <QString>

class Worksheet;

/// A number as a number format shows it, for the formats of zeros the export uses ("00.00":
/// at least two integer digits, exactly two decimals, a leading minus for negative values;
/// halves rounded away from zero); any other format gives the shortest text that reads back
/// as the same number.
QByteArray FormattedNumber(double value, const QString& format);

/// The sheet as CSV (RFC 4180): UTF-8 with a byte-order mark, so that spreadsheet programs
/// read the Chinese right; one line a row from row 1 to the last row used, each with as many
/// fields as the widest row, ended by CR LF. Texts are quoted (a quote in them doubled), so
/// that no reader takes a date for a number; numbers stand as their format shows them; an
/// empty cell is an empty field.
QByteArray WorksheetCsv(const Worksheet& sheet);
