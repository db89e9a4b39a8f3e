#pragma once

#include "ArchiveProblem.h"
#include "ArchiveSettings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <variant>

/// One open connection to the archive's database through Qt SQL, and the engine's errors
/// as problems. Used on the thread that opened it.
class ArchiveConnection {
public:
    /// Opens the SQLite file (made where missing, with its folder) or logs in to the server.
    static std::variant<std::unique_ptr<ArchiveConnection>, ArchiveProblem> Open(
        const ArchiveSettings& settings);
    ~ArchiveConnection();
    ArchiveConnection(const ArchiveConnection&) = delete;
    ArchiveConnection& operator=(const ArchiveConnection&) = delete;

    bool postgres() const { return postgres_; }
    const QString& where() const { return where_; }

    /// A statement of the schema's text, prepared for this database.
    QSqlQuery prepare(const char* statement);
    /// Runs a prepared statement; a problem when it failed.
    ArchiveProblem run(QSqlQuery& query);
    /// Runs a statement without parameters.
    ArchiveProblem exec(const QString& statement);

    /// A transaction that writes: SQLite takes the write lock at once (waiting for another
    /// program up to the busy timeout), so it never fails halfway for a lock.
    ArchiveProblem beginWrite();
    ArchiveProblem commit();
    void rollback();

    /// SQLite: the write-ahead log, set once on the file; waits as a write does for another
    /// program that opens the same new file at that moment.
    ArchiveProblem useWriteAheadLog();

    /// The problem a failed statement's error means.
    ArchiveProblem problemOf(const QSqlError& error);

private:
    ArchiveConnection(QString name, bool postgres, QString where, int busyTimeoutS);
    ArchiveProblem problem(ArchiveProblem::Kind kind, const QString& detail = {}) const;

    QString name_;
    bool postgres_;
    QString where_;
    int busyTimeoutS_;
};
