#pragma once

#include "RecordParse.h"

#include <QByteArray>
#include <QString>

/// True when the chosen name ends in exactly ".txt"; any other name is refused silently.
bool IsTextExportName(const QString& path);

/// The folder the save dialog starts in: txt beside the program.
QString TextExportFolder(const QString& programFolder);

/// The text export file of a parse: one line per complete record, `"` record line `@`
/// number `"`, each ended by CR LF. The text is ASCII for records the download wrote;
/// anything else a hand edit left in a date field is kept as UTF-8.
QByteArray TextExportFile(const RecordParse& parse);
