#pragma once

#include "RecordParse.h"

#include <QByteArray>
#include <QStringList>

/// A text export file read back: the records its lines hold, as the parse of their record
/// text left them, and the lines that hold none.
struct TextExportRead {
    /// The records in the order of their numbers, each once; every one complete, with its
    /// date text (and its trailing blank) and its values. Its record line is not kept: the
    /// workbook and the CSV show none.
    RecordParse parse;
    /// Each line left out, with its line number and why, in the order of the file.
    QStringList skipped;
};

/// Reads a text export file (one `"date values@number"` line a record, as
/// "导出数据为记事本TXT" and recorder-cli download --txt write them), so that the records
/// export again as the window exports them. Blanks around the fields and a byte-order mark
/// are taken as they come; a line that is no record line, holds a value that is no number
/// in the "00.00" format, or repeats a record number already read is skipped and named.
TextExportRead ReadTextExport(const QByteArray& file);
