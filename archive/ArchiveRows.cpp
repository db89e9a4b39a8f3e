/*
 * Reads and writes the archive's rows for recorders, series, downloads and records through an
 * ArchiveConnection. A writer first gets the recorder's id from EnsureRecorder(), opens a series
 * where needed and adds a download, then passes one prepared insert to Insert() for each record
 * and finally books the count with CountAdded(). Repeated inserts are let through by the database
 * and judged afterwards by comparing with the stored record. None of these functions begins or
 * ends a transaction, so the caller must frame the steps that belong together.
 */
#include "ArchiveRows.h"

#include "ArchiveRecord.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QVariant>

namespace ArchiveRows {

namespace {

QVariant Optional(const std::optional<int>& value) {
    // A missing number is bound as a null of type int, which the database stores as NULL.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

// A text not given is an empty one, never NULL.
QString Text(const QString& text) {
    // Qt binds a null QString as NULL, so it is swapped for an empty one that is not null.
    return text.isNull() ? QStringLiteral("") : text;
}

int FromBcd(std::uint8_t byte) {
    // Each half byte must be a decimal digit: 0x59 gives 59, 0x5A gives -1.
    return (byte >> 4) > 9 || (byte & 0x0F) > 9 ? -1 : (byte >> 4) * 10 + (byte & 0x0F);
}

}  // namespace

// Expects number, record_date and raw_values in this order from column `first` on, with the query
// standing on a row. On false, number and date are already overwritten while the values are not.
bool RecordOf(const QSqlQuery& query, int first, Record& record) {
    record.number = query.value(first).toInt();
    record.date = ArchiveRow::DateBytes(query.value(first + 1).toLongLong());
    auto values = ArchiveRow::ValuesOf(query.value(first + 2).toByteArray());
    if (!values) return false;
    record.values = std::move(*values);
    return true;
}

bool ValidDate(const std::array<std::uint8_t, 5>& date) {
    const int year = FromBcd(date[0]), month = FromBcd(date[1]), day = FromBcd(date[2]);
    const int hour = FromBcd(date[3]), minute = FromBcd(date[4]);
    // FromBcd()'s -1 fails each of these tests, so a byte that is no BCD makes the whole date
    // invalid.
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return false;
    // Every month has 28 days, so the calendar is asked only about later ones: 29 February passes
    // for year 24 and fails for year 23. Years count from 2000.
    return day <= 28 || QDate(2000 + year, month, day).isValid();
}

std::variant<std::optional<Record>, ArchiveProblem> Find(ArchiveConnection& db, qint64 recorder,
                                                         int series, int number) {
    QSqlQuery query = db.prepare(
        "SELECT number, record_date, raw_values FROM records "
        "WHERE recorder_id = ? AND series = ? AND number = ?");
    query.addBindValue(recorder);
    query.addBindValue(series);
    query.addBindValue(number);
    if (ArchiveProblem problem = db.run(query)) return problem;
    Record record;
    // A stored blob of odd length gives the same empty result as a missing row; only a failed
    // query is a problem.
    if (!query.next() || !RecordOf(query, 0, record)) return std::optional<Record>();
    return std::optional<Record>(std::move(record));
}

std::variant<int, ArchiveProblem> LastNumber(ArchiveConnection& db, qint64 recorder, int series) {
    QSqlQuery query =
        db.prepare("SELECT max(number) FROM records WHERE recorder_id = ? AND series = ?");
    query.addBindValue(recorder);
    query.addBindValue(series);
    if (ArchiveProblem problem = db.run(query)) return problem;
    // max() over no records still returns one row, holding NULL, which toInt() reads as 0: an
    // empty series has last number 0.
    return query.next() ? query.value(0).toInt() : 0;
}

// Made once and reused for a run of records. The placeholders' order is the one Insert() binds by
// index, so the two must change together. A conflict adds no row and raises no error, which on
// PostgreSQL also keeps the surrounding transaction usable.
QSqlQuery PrepareInsert(ArchiveConnection& db) {
    return db.prepare(
        "INSERT INTO records (recorder_id, record_date, series, number, raw_values, read_at, "
        "download_id) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
}

// `insert` must come from PrepareInsert() on the same connection. Binding by position replaces all
// seven values, so nothing is carried over from the record before.
std::variant<Inserted, ArchiveProblem> Insert(ArchiveConnection& db, QSqlQuery& insert,
                                              qint64 recorder, int series, const Record& record,
                                              qint64 download, qint64 readAt) {
    insert.bindValue(0, recorder);
    insert.bindValue(1, ArchiveRow::DateKey(record.date));
    insert.bindValue(2, series);
    insert.bindValue(3, record.number);
    insert.bindValue(4, ArchiveRow::ValuesBlob(record.values));
    insert.bindValue(5, readAt);
    insert.bindValue(6, download);
    if (ArchiveProblem problem = db.run(insert)) return problem;
    // One row affected means the record is new; after a conflict the count is 0 and the stored
    // record decides.
    if (insert.numRowsAffected() == 1) return Inserted::Added;
    auto archived = Find(db, recorder, series, record.number);
    if (auto* problem = std::get_if<ArchiveProblem>(&archived)) return *problem;
    const auto& found = std::get<std::optional<Record>>(archived);
    // Only date and values are compared; who downloaded the record and when it was read play no
    // part. A conflict without a readable record under this number counts as Differs too.
    if (found && found->date == record.date && found->values == record.values)
        return Inserted::AlreadyThere;
    return Inserted::Differs;
}

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

std::variant<RecorderFacts, ArchiveProblem> EnsureRecorder(ArchiveConnection& db,
                                                           const QString& name,
                                                           const std::optional<int>& station,
                                                           const std::optional<int>& interval) {
    // Trimming serves this test alone: the name is looked up and stored with its spaces, so "A"
    // and "A " are two recorders.
    if (name.trimmed().isEmpty()) {
        ArchiveProblem problem;
        problem.kind = ArchiveProblem::Kind::NoName;
        problem.where = db.where();
        return problem;
    }
    // Asked, added where missing, asked again: another program may add the same name
    // meanwhile, and on a server its row shows only once it commits.
    for (int round = 0; round < 2; ++round) {
        QSqlQuery find = db.prepare(
            "SELECT id, station, record_interval, current_series FROM recorders WHERE name = ?");
        find.addBindValue(name);
        if (ArchiveProblem problem = db.run(find)) return problem;
        if (find.next()) {
            RecorderFacts facts;
            facts.name = name;
            facts.id = find.value(0).toLongLong();
            if (!find.value(1).isNull()) facts.station = find.value(1).toInt();
            if (!find.value(2).isNull()) facts.interval = find.value(2).toInt();
            facts.currentSeries = find.value(3).toInt();
            // Ends the reading statement before the same table is written.
            find.finish();
            // Values given by the caller win, and those not given keep what is stored. With
            // station 3 and interval 10 on file, a call with station 4 and no interval writes 4
            // and 10. As the update sets both columns, the facts are merged first.
            if ((station && station != facts.station) || (interval && interval != facts.interval)) {
                if (station) facts.station = station;
                if (interval) facts.interval = interval;
                QSqlQuery update = db.prepare(
                    "UPDATE recorders SET station = ?, record_interval = ? WHERE id = ?");
                update.addBindValue(Optional(facts.station));
                update.addBindValue(Optional(facts.interval));
                update.addBindValue(facts.id);
                if (ArchiveProblem problem = db.run(update)) return problem;
            }
            return facts;
        }
        find.finish();
        // The second round only looks: a row still not found after the insert ends in the Failed
        // problem below, not in another try.
        if (round == 1) break;
        // A new recorder starts with current_series 0, which importTextExport() takes as having no
        // current series yet.
        QSqlQuery insert = db.prepare(
            "INSERT INTO recorders (name, station, record_interval, current_series, created_at) "
            "VALUES (?, ?, ?, 0, ?) ON CONFLICT DO NOTHING");
        insert.addBindValue(name);
        insert.addBindValue(Optional(station));
        insert.addBindValue(Optional(interval));
        insert.addBindValue(Now());
        if (ArchiveProblem problem = db.run(insert)) return problem;
    }
    ArchiveProblem problem;
    problem.kind = ArchiveProblem::Kind::Failed;
    problem.where = db.where();
    problem.name = name;
    return problem;
}

// Opening a series that exists keeps its row and opened_at. With `current` false the recorder goes
// on with the series it had, which lets older records join as a series of their own.
ArchiveProblem OpenSeries(ArchiveConnection& db, qint64 recorder, int series, bool current) {
    QSqlQuery open = db.prepare(
        "INSERT INTO series (recorder_id, number, opened_at) VALUES (?, ?, ?) "
        "ON CONFLICT DO NOTHING");
    open.addBindValue(recorder);
    open.addBindValue(series);
    open.addBindValue(Now());
    if (ArchiveProblem problem = db.run(open)) return problem;
    if (!current) return {};
    QSqlQuery make = db.prepare("UPDATE recorders SET current_series = ? WHERE id = ?");
    make.addBindValue(series);
    make.addBindValue(recorder);
    return db.run(make);
}

// The row starts with 0 records, and its id is needed by each record inserted under it. RETURNING
// hands that id back from the insert itself, on both engines, without a second query.
std::variant<qint64, ArchiveProblem> AddDownload(ArchiveConnection& db, qint64 recorder,
                                                 const QString& program, const QString& user,
                                                 const QString& source) {
    QSqlQuery insert = db.prepare(
        "INSERT INTO downloads (started_at, program, user_name, source, recorder_id, records) "
        "VALUES (?, ?, ?, ?, ?, 0) RETURNING id");
    insert.addBindValue(Now());
    insert.addBindValue(Text(program));
    insert.addBindValue(Text(user));
    insert.addBindValue(Text(source));
    insert.addBindValue(recorder);
    if (ArchiveProblem problem = db.run(insert)) return problem;
    // Even without a recorded error problemOf() gives a kind other than None, so a missing id
    // cannot pass for success.
    if (!insert.next()) return db.problemOf(insert.lastError());
    return insert.value(0).toLongLong();
}

ArchiveProblem CountAdded(ArchiveConnection& db, qint64 download, int added) {
    // The database does the sum on the stored count, so calls add up: 200 and then 56 leave 256.
    QSqlQuery count = db.prepare("UPDATE downloads SET records = records + ? WHERE id = ?");
    count.addBindValue(added);
    count.addBindValue(download);
    return db.run(count);
}

}  // namespace ArchiveRows
