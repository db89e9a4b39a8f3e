#pragma once

#include "Record.h"
#include "RecorderModel.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// Why a line of a text export was not taken.
struct TextExportFault {
    enum class What {
        NotARecordLine,   ///< not `"…@number"`
        BadNumber,        ///< the number after "@", `text`, is not a whole number from 1
        WrongFieldCount,  ///< `count` values where `fewest` to `most` belong
        BadDate,          ///< `text` is not the date a record holds
        BadValue,         ///< the value of point `point` (from 1), `text`, is not a value
        ValueOutOfRange,  ///< the value of point `point`, `text`, cannot come from a record
        NumberTwice,      ///< number `count` stood on line `otherLine` with another record
    };
    int line = 0;  ///< counted from 1
    What what = What::NotARecordLine;
    int point = 0;
    int count = 0;
    int fewest = 0;
    int most = 0;
    int otherLine = 0;
    QString text;
};

/// The fault in words, naming its line.
QString Describe(const TextExportFault& fault);

/// A record read back from its line. Its number is the one after "@": the number of its piece
/// in the record text the export was made of, which is the record's number in the memory only
/// where that text held every record from the first on, one piece each.
struct TextExportLine {
    int line = 0;
    Record record;
};

/// What a text export holds.
struct TextExportContent {
    /// In the order of their numbers, each number once.
    std::vector<TextExportLine> records;
    /// In the order of the file.
    std::vector<TextExportFault> faults;
    int lines = 0;  ///< lines that were not blank
};

/// The fewest values a line of the text export holds: the record parse keeps no record with
/// fewer than two.
inline constexpr int kFewestExportValues = 2;

/// Reads a text export ("导出数据为记事本TXT" and recorder-cli download --txt: one
/// `"date  values @number"` line a record) back into the records it was made of: each date
/// field the two hex digits of its stored byte, each value the raw value by the stored
/// records' sign rule. A line holds fewestValues to the model's points values. Blanks around the
/// fields and a byte-order mark are taken as they come; a damaged line is named and left out,
/// and so is a number given again with another record; a line repeated as it stands is taken
/// once.
TextExportContent ReadTextExport(const QByteArray& file, int fewestValues,
                                 const RecorderModel& model);
