#pragma once

#include "RecordParse.h"
#include "Workbook.h"

#include <QDateTime>
#include <QString>

/// The number format of the value cells: two integer digits at least, two decimals.
inline QString ValueFormat() {
    return QStringLiteral("00.00");
}

/// The data folder beside the program, and the marker file that blocks the export.
QString WorkbookFolder(const QString& programFolder);
QString MarkerFilePath(const QString& programFolder);

/// "M-D-H-M" from the clock, without leading zeros (5 March 09:07 gives "3-5-9-7").
QString WorkbookBaseName(const QDateTime& now);
/// base.xls in the folder, or base-2.xls, base-3.xls, ... when that name is taken: a
/// workbook is never merged into an earlier one.
QString FreeWorkbookPath(const QString& folder, const QString& base);

/// The workbook of records as the spreadsheet export lays it out, made record by record: the
/// two header rows, then record i in row i + 2 with its date text in column A and the value
/// of point j + 1 in column j + 2, as a number in "00.00".
class RecordWorkbookWriter {
public:
    /// The sheet of a recorder of points points: a header column for each.
    explicit RecordWorkbookWriter(int points);

    /// The row of record number, with the values decoded (hundredths, point 1 first, at most
    /// the points). False, with nothing set, when the row lies beyond the sheet.
    bool add(int number, const QString& date, const qint64* hundredths, size_t count);
    /// The row of a record read back from a text export: in the row of its number, its date
    /// text and its values by the stored records' sign rule.
    bool add(const Record& record);

    const Workbook& book() const { return book_; }
    Workbook take() { return std::move(book_); }

private:
    Workbook book_;
    int points_;
    const QString format_ = ValueFormat();
};

/// The sheet of a parse, as RecordWorkbookWriter makes it for the parse's points. A rejected
/// piece leaves its row empty; an abandoned record keeps what was decoded.
Workbook RecordWorkbook(const RecordParse& parse);
