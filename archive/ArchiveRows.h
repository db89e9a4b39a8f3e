#pragma once

#include "ArchiveConnection.h"
#include "Record.h"
#include "RecorderIdentity.h"

#include <QSqlQuery>

#include <optional>
#include <variant>

/// The rows of the records table as Record values, for the archive's own use.
namespace ArchiveRows {

/// The record from columns number, record_date and raw_values from column `first` on; false
/// when its bytes are not a record's.
bool RecordOf(const QSqlQuery& query, int first, Record& record);

/// True for a date that is a minute of a day.
bool ValidDate(const std::array<std::uint8_t, 5>& date);

/// Record `number` of a series; nothing when the archive lacks it.
std::variant<std::optional<Record>, ArchiveProblem> Find(ArchiveConnection& db, qint64 recorder,
                                                         int series, int number);

/// The highest record number of a series; 0 for none.
std::variant<int, ArchiveProblem> LastNumber(ArchiveConnection& db, qint64 recorder, int series);

/// What an insert of one record does.
enum class Inserted { Added, AlreadyThere, Differs };

/// Inserts the record under the download, or says whether the one under its number is the
/// same. Inside a transaction of the caller's.
std::variant<Inserted, ArchiveProblem> Insert(ArchiveConnection& db, QSqlQuery& insert,
                                              qint64 recorder, int series, const Record& record,
                                              qint64 download, qint64 readAt);

/// The prepared insert for Insert().
QSqlQuery PrepareInsert(ArchiveConnection& db);

/// The time now, as the archive writes it: ms since the epoch, UTC.
qint64 Now();

/// The recorder's row, added where the name is new, its station and interval brought up to
/// date where given; inside the caller's transaction.
std::variant<RecorderFacts, ArchiveProblem> EnsureRecorder(ArchiveConnection& db,
                                                           const QString& name,
                                                           const std::optional<int>& station,
                                                           const std::optional<int>& interval);

/// Adds the series where it is missing; current makes it the recorder's current one.
ArchiveProblem OpenSeries(ArchiveConnection& db, qint64 recorder, int series, bool current);

/// A new row of the downloads table; its id.
std::variant<qint64, ArchiveProblem> AddDownload(ArchiveConnection& db, qint64 recorder,
                                                 const QString& program, const QString& user,
                                                 const QString& source);

/// Counts records added by a download.
ArchiveProblem CountAdded(ArchiveConnection& db, qint64 download, int added);

}  // namespace ArchiveRows
