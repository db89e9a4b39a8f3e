#pragma once

#include <QByteArray>
#include <QString>

/// A compound file (version 3, 512-byte sectors) that holds one stream under the root
/// storage, as Excel 97-2003 keeps its "Workbook" stream. A stream shorter than 4096 bytes
/// is padded with zeros up to that size, so it lives in regular sectors and no mini stream
/// is needed; readers stop at the stream's own end record.
QByteArray CompoundFileWithStream(const QString& streamName, QByteArray stream);
