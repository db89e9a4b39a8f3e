#pragma once

#include <QByteArray>

class Worksheet;

/// The "Workbook" stream of an Excel 97-2003 file with one worksheet: the workbook globals
/// (fonts, number formats, cell formats, the shared strings) and the sheet's cells as BIFF8
/// records. Texts are shared strings; numbers carry their number format.
QByteArray Biff8Stream(const Worksheet& sheet);
