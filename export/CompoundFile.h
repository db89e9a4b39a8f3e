#pragma once

#include <QByteArray>
#include <QString>

/// The bytes in front of the stream in a compound file: its header sector.
inline constexpr qsizetype kCompoundFileHeader = 512;

/// The size of the compound file that holds a stream of streamBytes; an upper bound when
/// streamBytes is one.
qsizetype CompoundFileSize(qsizetype streamBytes);

/// Makes file a compound file (version 3, 512-byte sectors) that holds one stream under the
/// root storage, as Excel 97-2003 keeps its "Workbook" stream. file holds kCompoundFileHeader
/// bytes of any content and then the stream; the header is written over the first, and the
/// directory and the allocation tables are appended, in the same buffer. A stream shorter than
/// 4096 bytes is padded with zeros up to that size, so it lives in regular sectors and no mini
/// stream is needed; readers stop at the stream's own end record.
void FinishCompoundFile(QByteArray& file, const QString& streamName);
