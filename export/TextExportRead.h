#pragma once

#include "RecordParse.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <functional>

/// One record of a text export as its line gives it.
struct TextExportRecord {
    int number = 0;
    QString date;  ///< the date text with its trailing blank: "2026-12-05 09:30 "
    std::array<qint64, 20> hundredths{};  ///< the values, point 1 first, then zeros
    size_t values = 0;                    ///< how many of them the line holds
};

/// Reads a text export file (one `"date values@number"` line a record, as
/// "导出数据为记事本TXT" and recorder-cli download --txt write them), so that the records
/// export again as the window exports them, handing each record to take as its line is
/// read, each number once. Blanks around the fields and a byte-order mark are taken as they
/// come; a line that is no record line, holds a value that is no number in the "00.00"
/// format, or repeats a record number already read is left out. Returns each line left out,
/// with its line number and why, in the order of the file.
QStringList ReadTextExport(const QByteArray& file,
                           const std::function<void(const TextExportRecord&)>& take);

/// A text export file read back whole.
struct TextExportRead {
    /// The records in the order of their numbers, each once; every one complete, with its
    /// date text (and its trailing blank) and its values. Its record line is not kept: the
    /// workbook and the CSV show none.
    RecordParse parse;
    /// Each line left out, with its line number and why, in the order of the file.
    QStringList skipped;
};

/// The records of a text export file, collected.
TextExportRead ReadTextExport(const QByteArray& file);
