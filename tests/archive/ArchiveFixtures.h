#pragma once

#include "Record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

/// Records as a recorder makes them, for the archive's tests.
namespace ArchiveFixtures {

/// The five BCD date bytes of a local minute (2000 to 2099).
std::array<std::uint8_t, 5> BcdDate(const QDateTime& moment);

/// Record `number` of a recorder that began at `start` and records once a minute: its date
/// start + (number - 1) minutes, point p's raw value drawn from the number, the point and
/// seed (so that two series differ), now and then a negative or missing value.
Record Made(int number, const QDateTime& start = QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
            int seed = 0);
/// Records from..to of that recorder.
std::vector<Record> MadeRange(int from, int to,
                              const QDateTime& start = QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                              int seed = 0);

/// The record text of txtReceive as the download writes it: the data bytes of each
/// record's reply as blank-led hex.
QString RecordText(const std::vector<Record>& records);
/// The text export file that "导出数据为记事本TXT" writes of those records.
QByteArray TextExport(const std::vector<Record>& records);

}  // namespace ArchiveFixtures
