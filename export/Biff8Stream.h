#pragma once

#include <QByteArray>

class Worksheet;

/// At least the size of the sheet's "Workbook" stream, so that its buffer is reserved once.
qsizetype Biff8StreamSizeBound(const Worksheet& sheet);

/// Appends the "Workbook" stream of an Excel 97-2003 file with one worksheet to out: the
/// workbook globals (fonts, number formats, cell formats, the shared strings) and the sheet's
/// cells as BIFF8 records. Texts are shared strings; numbers carry their number format.
void AppendBiff8Stream(QByteArray& out, const Worksheet& sheet);
