#pragma once

#include "Record.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// Why a line of a text export was not taken.
struct ImportLineFault {
    enum class What {
        NotARecordLine,   ///< not `"…@number"`
        BadNumber,        ///< the number after "@" is not a record number
        WrongFieldCount,  ///< `count` fields where a date, a time and the values belong
        BadDate,          ///< `text` is not the date a record holds
        BadValue,         ///< the value of point `point` (from 1), `text`, is not a value
        ValueOutOfRange,  ///< the value of point `point`, `text`, cannot come from a record
        NumberTwice,      ///< record `count` stood on line `otherLine` with other values
        ArchiveDiffers,   ///< the archive holds record `count` of the series with other values
    };
    int line = 0;  ///< counted from 1
    What what = What::NotARecordLine;
    int point = 0;
    int count = 0;
    int otherLine = 0;
    int series = 0;  ///< ArchiveDiffers: the archive's series
    QString text;
};

/// A record read back from its line.
struct ImportedLine {
    int line = 0;
    Record record;
};

/// What a text export holds.
struct TextExportContent {
    std::vector<ImportedLine> records;  ///< in the file's order, each record number once
    std::vector<ImportLineFault> faults;
    int lines = 0;  ///< lines that were not blank
};

/// Reads a text export ("导出数据为记事本TXT": one `"date  values @number"` line a record) back
/// into the records it was made from: each date field is the two hex digits of its stored
/// byte, each value the raw value by the stored sign rule. A damaged line is named and left
/// out; a line repeated as it stands is taken once.
TextExportContent ReadTextExport(const QByteArray& file, int points = 20);

/// The fault in words, naming its line.
QString Describe(const ImportLineFault& fault);
