/*
 * Opens the archive database, brings its tables up to the schema this program knows, and answers
 * the questions asked of it. Opening runs from the settings through the connection to migrate, and
 * an Archive is handed out only when that succeeds. The queries by name build on recorder(), which
 * looks up the name and gathers what is known; tail, identify and the record queries start from
 * its result. All of them share the one connection, and failures come back as an ArchiveProblem,
 * which tests true when it holds one.
 */
#include "Archive.h"

#include "ArchiveConnection.h"
#include "ArchiveRows.h"
#include "ArchiveSchema.h"
#include "ProgramFolder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using Kind = ArchiveProblem::Kind;

Archive::Archive(std::unique_ptr<ArchiveConnection> connection)
    : connection_(std::move(connection)) {}

// Defined here because the header only forward-declares ArchiveConnection, and the unique_ptr
// needs the complete type to delete it.
Archive::~Archive() = default;

const QString& Archive::where() const {
    return connection_->where();
}

std::variant<std::unique_ptr<Archive>, ArchiveProblem> Archive::Open(
    const ArchiveSettings& settings, const QString& program) {
    auto opened = ArchiveConnection::Open(settings);
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return *problem;
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<Archive> archive(
        new Archive(std::move(std::get<std::unique_ptr<ArchiveConnection>>(opened))));
    // On a problem the unique_ptr destroys the archive and its connection with it, so no caller
    // sees one whose schema is not current.
    if (ArchiveProblem problem = archive->migrate(program)) return problem;
    return archive;
}

namespace {

// The schema's version: 0 for an empty database; a problem for one that is not an archive.
std::variant<int, ArchiveProblem> SchemaVersion(ArchiveConnection& db) {
    // SQLite's own tables, such as sqlite_sequence, are left out: they would make a database
    // without user tables look like a foreign one.
    QSqlQuery tables =
        db.prepare(db.postgres() ? "SELECT table_name FROM information_schema.tables "
                                   "WHERE table_schema = current_schema()"
                                 : "SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite_%'");
    if (ArchiveProblem problem = db.run(tables)) return problem;
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    // next() also returns false on an error. Without this test a list cut short could pass for an
    // empty database, and tables would be created in it.
    if (tables.lastError().isValid()) return db.problemOf(tables.lastError());
    tables.finish();
    ArchiveProblem problem;
    problem.where = db.where();
    if (!names.contains(QLatin1String("archive_schema"))) {
        if (names.isEmpty()) return 0;
        // Someone else's database: adding tables to it is not the archive's to do.
        problem.kind = Kind::ForeignDatabase;
        problem.detail = names.join(QStringLiteral(", "));
        return problem;
    }
    QSqlQuery read = db.prepare("SELECT version FROM archive_schema");
    if (ArchiveProblem failed = db.run(read)) return failed;
    bool number = false;
    // A table without a row gives -1 and leaves number false, so it is reported as a broken schema
    // and not taken for version 0, which would run the steps from the start.
    const int version = read.next() ? read.value(0).toInt(&number) : -1;
    if (!number || version < 0) {
        problem.kind = Kind::BrokenSchema;
        return problem;
    }
    // A newer archive is refused before anything is written. From here on the result lies between
    // 0 and kVersion.
    if (version > ArchiveSchema::kVersion) {
        problem.kind = Kind::NewerSchema;
        problem.found = version;
        problem.known = ArchiveSchema::kVersion;
        return problem;
    }
    return version;
}

}  // namespace

std::variant<std::unique_ptr<Archive>, ArchiveProblem> Archive::OpenFor(const ProgramFolder& folder,
                                                                        const QString& program) {
    auto settings =
        ArchiveSettingsFile::Read(folder.folder, ArchiveSettingsFile::ArchiveFolder(folder));
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return *problem;
    return Open(std::get<ArchiveSettings>(settings), program);
}

ArchiveProblem Archive::migrate(const QString& program) {
    ArchiveConnection& db = *connection_;
    // An archive of this version is only read, so a program that merely looks needs no
    // write lock (and an archive it may not write still opens).
    auto found = SchemaVersion(db);
    if (auto* problem = std::get_if<ArchiveProblem>(&found)) return *problem;
    // WAL: a reader never waits for a writer, and a write killed halfway is never seen. Set
    // only on a file known to be an archive (or empty): it changes the file's head.
    if (!db.postgres())
        if (ArchiveProblem problem = db.useWriteAheadLog()) return problem;
    // A newer version was refused above, so what goes on from here is older or empty.
    if (std::get<int>(found) == ArchiveSchema::kVersion) return {};
    if (ArchiveProblem problem = db.beginWrite()) return problem;
    // Once beginWrite has succeeded, each failure has to leave through here, or the transaction
    // would stay open on the shared connection. The rollback also ends the advisory lock taken
    // below, which lasts as long as its transaction.
    const auto fail = [&](ArchiveProblem problem) {
        db.rollback();
        return problem;
    };
    // Two programs that open a new archive on a server at once: the second waits here and
    // then finds the tables made.
    if (db.postgres())
        if (ArchiveProblem problem = db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7311)")))
            return fail(problem);
    // Asked again under the lock: another program may have brought it forward meanwhile.
    found = SchemaVersion(db);
    if (auto* problem = std::get_if<ArchiveProblem>(&found)) return fail(*problem);
    const int version = std::get<int>(found);
    // The pending steps share one transaction. With an archive at version 1 and steps 1 to 3, step
    // 1 is skipped and 2 and 3 run; if 3 fails, the rollback undoes 2 as well and the archive
    // stays at 1. Where another program has already run the steps, they are skipped.
    for (const ArchiveSchema::Step& step : ArchiveSchema::Steps()) {
        if (step.version <= version) continue;
        for (const char* statement : step.statements)
            if (ArchiveProblem problem =
                    db.exec(ArchiveSchema::ForEngine(statement, db.postgres())))
                return fail(problem);
        // An UPDATE changes only a row that exists, so a new database depends on the step's
        // statements to have put the row into archive_schema.
        QSqlQuery mark = db.prepare("UPDATE archive_schema SET version = ?, written_by = ?");
        mark.addBindValue(step.version);
        // Open's default program is a null QString, which Qt would bind as SQL NULL; a string that
        // is not null is bound in its place.
        mark.addBindValue(program.isNull() ? QStringLiteral("") : program);
        if (ArchiveProblem problem = db.run(mark)) return fail(problem);
    }
    return db.commit();
}

ArchiveProblem Archive::unknown(const QString& name) const {
    ArchiveProblem problem;
    problem.kind = Kind::UnknownRecorder;
    problem.where = where();
    problem.name = name;
    return problem;
}

// Makes an unknown name a problem, where recorder() and tail() answer it with an empty result. It
// suits callers that cannot go on without an id, such as records().
std::variant<qint64, ArchiveProblem> Archive::recorderId(const QString& name) {
    auto facts = recorder(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return *problem;
    const auto& found = std::get<std::optional<RecorderFacts>>(facts);
    if (!found) return unknown(name);
    return found->id;
}

// Combines three lookups: the recorder's own row, record 1 of its current series as the
// fingerprint, and the latest date. An unknown name ends after the first.
std::variant<std::optional<RecorderFacts>, ArchiveProblem> Archive::recorder(const QString& name) {
    ArchiveConnection& db = *connection_;
    QSqlQuery query = db.prepare(
        "SELECT id, station, record_interval, current_series FROM recorders WHERE name = ?");
    query.addBindValue(name);
    if (ArchiveProblem problem = db.run(query)) return problem;
    if (!query.next()) return std::optional<RecorderFacts>();
    RecorderFacts facts;
    facts.id = query.value(0).toLongLong();
    facts.name = name;
    // A NULL column leaves the optional unset, so that "not known" stays distinct from a station
    // or interval of 0.
    if (!query.value(1).isNull()) facts.station = query.value(1).toInt();
    if (!query.value(2).isNull()) facts.interval = query.value(2).toInt();
    facts.currentSeries = query.value(3).toInt();
    // Only one row was fetched, so the statement is still active; this releases it before the next
    // queries use the connection.
    query.finish();
    auto first = ArchiveRows::Find(db, facts.id, facts.currentSeries, 1);
    if (auto* problem = std::get_if<ArchiveProblem>(&first)) return *problem;
    facts.fingerprint = std::get<std::optional<Record>>(first);
    // This covers all series of the recorder, unlike the fingerprint. max() over no rows still
    // returns one row, holding NULL, hence the isNull test below.
    QSqlQuery latest = db.prepare("SELECT max(record_date) FROM records WHERE recorder_id = ?");
    latest.addBindValue(facts.id);
    if (ArchiveProblem problem = db.run(latest)) return problem;
    if (latest.next() && !latest.value(0).isNull()) facts.latestDate = latest.value(0).toLongLong();
    return std::optional<RecorderFacts>(std::move(facts));
}

std::variant<IdentityCheck, ArchiveProblem> Archive::identify(const QString& name,
                                                              const RecorderTells& told) {
    auto facts = recorder(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return *problem;
    // A new name is passed on as an empty optional, so CheckIdentity decides that case too.
    return CheckIdentity(std::get<std::optional<RecorderFacts>>(facts), told);
}

std::variant<SeriesTail, ArchiveProblem> Archive::tail(const QString& name) {
    auto facts = recorder(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return *problem;
    const auto& found = std::get<std::optional<RecorderFacts>>(facts);
    SeriesTail tail;
    // A new recorder gets the default tail, not a problem, so a first download can be planned from
    // it.
    if (!found) return tail;
    tail.series = found->currentSeries;
    ArchiveConnection& db = *connection_;
    auto last = ArchiveRows::LastNumber(db, found->id, tail.series);
    if (auto* problem = std::get_if<ArchiveProblem>(&last)) return *problem;
    tail.last = std::get<int>(last);
    // 0 is taken as a series without records, which has no last record to fetch.
    if (tail.last == 0) return tail;
    auto record = ArchiveRows::Find(db, found->id, tail.series, tail.last);
    if (auto* problem = std::get_if<ArchiveProblem>(&record)) return *problem;
    tail.lastRecord = std::get<std::optional<Record>>(record);
    return tail;
}

std::variant<std::vector<ArchivedRecord>, ArchiveProblem> Archive::records(const QString& name,
                                                                           qint64 fromKey,
                                                                           qint64 toKey) {
    auto id = recorderId(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&id)) return *problem;
    ArchiveConnection& db = *connection_;
    // Both ends are included, and a fromKey above toKey matches nothing. Records with the same
    // date are ordered by series and number, so the order does not vary between calls.
    QSqlQuery query = db.prepare(
        "SELECT series, number, record_date, raw_values FROM records "
        "WHERE recorder_id = ? AND record_date BETWEEN ? AND ? "
        "ORDER BY record_date, series, number");
    query.addBindValue(std::get<qint64>(id));
    query.addBindValue(fromKey);
    query.addBindValue(toKey);
    if (ArchiveProblem problem = db.run(query)) return problem;
    std::vector<ArchivedRecord> records;
    while (query.next()) {
        ArchivedRecord archived;
        archived.series = query.value(0).toInt();
        // Columns from 1 on hold the number, date and raw values. A row that cannot be turned into
        // a record, or whose date is not valid, is skipped without failing the query.
        if (!ArchiveRows::RecordOf(query, 1, archived.record)) continue;
        if (!ArchiveRows::ValidDate(archived.record.date)) continue;
        records.push_back(std::move(archived));
    }
    // A statement that ends early is the connection's going, not the end of the rows.
    if (query.lastError().isValid()) return db.problemOf(query.lastError());
    return records;
}

std::variant<std::vector<ArchivedRecord>, ArchiveProblem> Archive::records(const QString& name,
                                                                           const QDateTime& from,
                                                                           const QDateTime& to) {
    return records(name, ArchiveRow::DateKeyOf(from), ArchiveRow::DateKeyOf(to));
}

// One query returns a row for each recorder and series, and the loop folds them into nested
// listings. The LEFT JOINs keep a recorder without series and a series without records.
// count(x.number) gives 0 for the latter, where count(*) would count the joined row of NULLs as 1.
std::variant<std::vector<RecorderListing>, ArchiveProblem> Archive::list() {
    ArchiveConnection& db = *connection_;
    QSqlQuery query = db.prepare(
        "SELECT r.id, r.name, r.station, r.record_interval, r.current_series, s.number, "
        "count(x.number), min(x.number), max(x.number), min(x.record_date), "
        "max(x.record_date) FROM recorders r "
        "LEFT JOIN series s ON s.recorder_id = r.id "
        "LEFT JOIN records x ON x.recorder_id = s.recorder_id AND x.series = s.number "
        "GROUP BY r.id, r.name, r.station, r.record_interval, r.current_series, s.number "
        "ORDER BY r.name, r.id, s.number");
    if (ArchiveProblem problem = db.run(query)) return problem;
    std::vector<RecorderListing> listing;
    qint64 id = -1;
    while (query.next()) {
        // Relies on the ORDER BY keeping a recorder's rows together. Rows with the ids 4, 4 and 7
        // give two listings, the first with two series; unsorted rows would list a recorder twice.
        if (query.value(0).toLongLong() != id) {
            id = query.value(0).toLongLong();
            RecorderListing recorder;
            recorder.name = query.value(1).toString();
            if (!query.value(2).isNull()) recorder.station = query.value(2).toInt();
            if (!query.value(3).isNull()) recorder.interval = query.value(3).toInt();
            recorder.currentSeries = query.value(4).toInt();
            listing.push_back(std::move(recorder));
        }
        // A recorder without any series has its single row with a NULL series number; it stays
        // listed with an empty series list.
        if (query.value(5).isNull()) continue;
        SeriesListing series;
        series.number = query.value(5).toInt();
        series.records = query.value(6).toInt();
        // For a series without records the minimum and maximum are NULL, which convert to 0, so
        // numbers and dates read 0 when records is 0.
        series.firstNumber = query.value(7).toInt();
        series.lastNumber = query.value(8).toInt();
        series.firstDate = query.value(9).toLongLong();
        series.lastDate = query.value(10).toLongLong();
        listing.back().series.push_back(series);
    }
    if (query.lastError().isValid()) return db.problemOf(query.lastError());
    return listing;
}
