#pragma once

#include <QtGlobal>

#include <vector>

class Worksheet;
struct Stream;

/// The first cell format of the number formats, one for each format the cells use.
inline constexpr quint16 kFirstNumberXf = 16;
/// The default cell format, used by the texts.
inline constexpr quint16 kTextXf = 15;

/// The sheet's dimensions and cells: texts as indexes into the shared strings, numbers as
/// RK values where they are exact that way (hundredths are), runs of them in one row as one
/// MULRK record, and other numbers as NUMBER records. textStrings holds the shared string of
/// each text cell in the sheet's order; formatXf the cell format of each of the sheet's
/// number formats.
void AppendCellTable(Stream& stream, const Worksheet& sheet,
                     const std::vector<quint32>& textStrings, const std::vector<quint16>& formatXf);
