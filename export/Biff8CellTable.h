#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Worksheet;
struct Stream;

/// The first cell format of the number formats, one for each in the order of formats.
inline constexpr quint16 kFirstNumberXf = 16;
/// The default cell format, used by the texts.
inline constexpr quint16 kTextXf = 15;

/// The sheet's dimensions and cells: texts as indexes into the shared strings, numbers as
/// RK values where they are exact that way (hundredths are), runs of them in one row as one
/// MULRK record, and other numbers as NUMBER records.
void AppendCellTable(Stream& stream, const Worksheet& sheet,
                     const QHash<QString, quint32>& stringIndex, const QStringList& formats);
