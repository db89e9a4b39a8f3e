#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class TrendHistory;

/// The header of the trend data file.
QString TrendCsvHeader();

/// The lines of the trend data file for one station's points from fromMs to toMs, one line
/// a read and a point: local time with milliseconds, station, point ("1#" to "20#"), value
/// as the value box showed it. A value that did not come keeps its line with an empty value,
/// so the gap survives in the file; points a read did not ask for have no line.
QStringList TrendCsvLines(const TrendHistory& history, int station, const std::vector<int>& points,
                          qint64 fromMs, qint64 toMs);

/// The whole file: UTF-8 with a byte-order mark (spreadsheet programs then read the Chinese
/// header right), the header and the lines, each ended by CR LF.
QByteArray TrendCsvFile(const QStringList& lines);

/// Writes bytes as the whole file at path through a temporary and a rename, so a failure
/// never leaves half a file or harms an earlier one. False with the reason on any error.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why);
