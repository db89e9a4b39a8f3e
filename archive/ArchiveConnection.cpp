/*
 * Opens a named Qt SQL connection to a SQLite file or a PostgreSQL server, runs statements on it
 * and turns either engine's errors into one set of problems. Open() builds the object first, so
 * that even a failed attempt can report its location and clean up after itself. Afterwards the
 * methods look the database up by name_ instead of keeping a handle. A query goes from prepare()
 * through the caller's bound values to run(), while exec() takes plain text. Writes are framed by
 * beginWrite() and then commit() or rollback(), and errors pass through problemOf().
 */
#include "ArchiveConnection.h"

#include "ArchiveSchema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTcpSocket>
#include <QThread>
#include <QVariant>

namespace {

// Numbers the connections so that each gets its own Qt name: adding a second database under a name
// in use would replace the first. Relaxed order is enough, as only the number's uniqueness
// matters.
QAtomicInt connections;

// SQLite's primary result codes that tell a problem of their own.
enum SqliteCode {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADatabase = 26,
};

// The engine's own message comes first; the driver's text stands in when that is blank.
QString EngineText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    return text;
}

// A server that refuses a login still answers on its port; one that is down or blocked does
// not. Asked apart, as the client library's messages come in the user's language.
bool Answers(const PostgresSettings& server) {
    // A host that starts with a slash is the folder of a Unix socket, not a network name: "/tmp"
    // with port 5432 is looked for as "/tmp/.s.PGSQL.5432". Only the socket file's presence is
    // tested there.
    if (server.host.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(
            QStringLiteral("%1/.s.PGSQL.%2").arg(server.host).arg(server.port));
    QTcpSocket socket;
    socket.connectToHost(server.host, quint16(server.port));
    return socket.waitForConnected(server.connectTimeoutS * 1000);
}

}  // namespace

ArchiveConnection::ArchiveConnection(QString name, bool postgres, QString where, int busyTimeoutS)
    : name_(std::move(name)),
      postgres_(postgres),
      where_(std::move(where)),
      busyTimeoutS_(busyTimeoutS) {}

ArchiveConnection::~ArchiveConnection() {
    {
        // The handle must be gone before removeDatabase(), or Qt warns that the connection is
        // still in use; hence the inner block. Queries made by prepare() must likewise be
        // destroyed before this object. The false argument keeps the lookup from opening a closed
        // database. After an Open() that ended before addDatabase(), the lookup gives an invalid
        // handle and the removal does nothing.
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        if (database.isOpen()) database.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

ArchiveProblem ArchiveConnection::problem(ArchiveProblem::Kind kind, const QString& detail) const {
    ArchiveProblem problem;
    problem.kind = kind;
    problem.where = where_;
    problem.detail = detail;
    // Busy carries the configured wait in seconds, not the time measured.
    if (kind == ArchiveProblem::Kind::Busy) problem.found = busyTimeoutS_;
    return problem;
}

std::variant<std::unique_ptr<ArchiveConnection>, ArchiveProblem> ArchiveConnection::Open(
    const ArchiveSettings& settings) {
    using Kind = ArchiveProblem::Kind;
    const bool postgres = settings.engine == ArchiveSettings::Engine::PostgreSQL;
    const QString driver = postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    const QString name =
        QStringLiteral("recorder-archive-%1").arg(connections.fetchAndAddRelaxed(1));
    // Declared before the `database` handle on purpose: locals are destroyed in reverse order, so
    // on an early return the handle goes first and the destructor can then remove the connection's
    // name.
    std::unique_ptr<ArchiveConnection> connection(
        new ArchiveConnection(name, postgres, settings.where(), settings.busyTimeoutS));
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        ArchiveProblem problem = connection->problem(Kind::NoDriver);
        problem.name = driver;
        return problem;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(driver, name);
    if (postgres) {
        const PostgresSettings& server = settings.postgres;
        QString password;
        if (!server.passwordFile.isEmpty()) {
            auto read = ReadPasswordFile(server.passwordFile);
            if (auto* problem = std::get_if<ArchiveProblem>(&read)) {
                // The password reader knows only its file; the problem must also name the server
                // it was meant for.
                problem->where = connection->where_;
                return *problem;
            }
            password = std::get<QString>(read);
        }
        database.setHostName(server.host);
        database.setPort(server.port);
        database.setDatabaseName(server.database);
        database.setUserName(server.user);
        database.setPassword(password);
        // A server that vanishes without a word (a cable pulled) is noticed within a minute
        // or two, not after the system's quarter of an hour.
        database.setConnectOptions(
            QStringLiteral("connect_timeout=%1;application_name=recorder-companion;keepalives=1;"
                           "keepalives_idle=30;keepalives_interval=10;keepalives_count=3;"
                           "tcp_user_timeout=60000")
                .arg(server.connectTimeoutS));
        // With the options above, an idle link whose peer has gone silent is given up after about
        // 60 s: 30 s of idling, then three unanswered probes 10 s apart. Options count only when
        // set before open().
        if (!database.open()) {
            ArchiveProblem problem =
                connection->problem(Answers(server) ? Kind::LoginRefused : Kind::ServerUnreachable,
                                    EngineText(database.lastError()));
            problem.name = server.user;
            return problem;
        }
        // Notices below a warning are kept from the client; a login whose first statement fails is
        // not handed out.
        if (auto problem = connection->exec(QStringLiteral("SET client_min_messages TO warning")))
            return problem;
        return connection;
    }
    const QFileInfo file(settings.sqliteFile);
    if (file.isDir())
        return connection->problem(Kind::CannotOpen,
                                   QCoreApplication::translate("ArchiveWords", "是一个文件夹"));
    // SQLite can create the file but not its folder. A folder that exists already counts as
    // success.
    if (!QDir().mkpath(file.absolutePath()))
        return connection->problem(Kind::CannotOpen,
                                   QCoreApplication::translate("ArchiveWords", "无法创建文件夹 %1")
                                       .arg(QDir::toNativeSeparators(file.absolutePath())));
    database.setDatabaseName(settings.sqliteFile);
    // The setting is in seconds and SQLite's in milliseconds, so 5 becomes 5000; the wide type
    // keeps the product from overflowing an int.
    database.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qint64(settings.busyTimeoutS) * 1000));
    if (!database.open()) {
        ArchiveProblem problem = connection->problemOf(database.lastError());
        // Only the unspecific kind is replaced: a busy or damaged file keeps its more exact
        // problem.
        if (problem.kind == Kind::Failed) problem.kind = Kind::CannotOpen;
        return problem;
    }
    // SQLite keeps this switch per connection, not in the file, so it has to be set at every
    // opening.
    if (auto problem = connection->exec(QStringLiteral("PRAGMA foreign_keys = ON"))) return problem;
    return connection;
}

// A failure to prepare is not reported here but stays in the query's lastError() until run() looks
// at it. Results are forward only: rows are read once, in order, without Qt caching them.
QSqlQuery ArchiveConnection::prepare(const char* statement) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    query.prepare(ArchiveSchema::ForEngine(statement, postgres_));
    return query;
}

// As the old error is checked first, a query whose last execution failed is not executed again; it
// returns that same problem. Prepare a new one to retry.
ArchiveProblem ArchiveConnection::run(QSqlQuery& query) {
    // A statement that did not prepare says why; running it would only say "No query".
    if (query.lastError().isValid()) return problemOf(query.lastError());
    if (query.exec()) return {};
    return problemOf(query.lastError());
}

ArchiveProblem ArchiveConnection::exec(const QString& statement) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (query.exec(statement)) return {};
    return problemOf(query.lastError());
}

ArchiveProblem ArchiveConnection::beginWrite() {
    // A plain BEGIN in SQLite takes no lock until the first access, and a later step from reading
    // to writing can fail as busy.
    return exec(postgres_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

ArchiveProblem ArchiveConnection::commit() {
    ArchiveProblem problem = exec(QStringLiteral("COMMIT"));
    // A COMMIT that fails can leave the transaction open, as SQLite does when busy, and the next
    // BEGIN would then fail. The rollback's own result is dropped, so the caller gets the reason
    // the commit failed.
    if (problem) rollback();
    return problem;
}

ArchiveProblem ArchiveConnection::useWriteAheadLog() {
    // The change of journal takes the whole file for a moment and SQLite does not wait for it
    // as it waits for a write: two programs that make the archive at once would fail.
    const QDeadlineTimer deadline(qint64(busyTimeoutS_) * 1000);
    // The mode is asked for anew in each round, since the other program may have made the change
    // meanwhile. The file remembers the mode, so later openings return at the first question. With
    // a timeout of 0 the change is tried once.
    for (;;) {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next() &&
            query.value(0).toString() == QLatin1String("wal"))
            return {};
        // Ends the reading statement, which could otherwise stand in the way of the journal
        // change.
        query.finish();
        if (query.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) return {};
        ArchiveProblem failed = problemOf(query.lastError());
        // Waiting helps only against a lock; other problems are returned at once.
        if (failed.kind != ArchiveProblem::Kind::Busy || deadline.hasExpired()) return failed;
        QThread::msleep(20);
    }
}

void ArchiveConnection::rollback() {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.exec(QStringLiteral("ROLLBACK"));
}

ArchiveProblem ArchiveConnection::problemOf(const QSqlError& error) {
    using Kind = ArchiveProblem::Kind;
    const QString text = EngineText(error);
    const QString code = error.nativeErrorCode();
    if (!postgres_) {
        // SQLite's extended codes hold the primary one in their low byte: 517 & 0xFF is 5, thus
        // Busy. An empty code reads as 0 and ends as Failed.
        switch (code.toInt() & 0xFF) {
            case kBusy:
            case kLocked:
                return problem(Kind::Busy, text);
            case kReadOnly:
                return problem(Kind::ReadOnly, text);
            case kCorrupt:
                return problem(Kind::Damaged, text);
            case kFull:
                return problem(Kind::DiskFull, text);
            case kCantOpen:
                return problem(Kind::CannotOpen, text);
            case kNotADatabase:
                return problem(Kind::NotADatabase, text);
            case kIoError:
            default:
                return problem(Kind::Failed, text);
        }
    }
    // SQLSTATE classes: 08 the connection, 57P the server shutting down, 53 its resources,
    // 28 the login.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return problem(Kind::ConnectionLost, text);
    if (code == QLatin1String("53100")) return problem(Kind::DiskFull, text);
    if (code.startsWith(QLatin1String("28"))) return problem(Kind::LoginRefused, text);
    if (code == QLatin1String("25006")) return problem(Kind::ReadOnly, text);
    // A lock not granted and a deadlock both come from other sessions, so they count as Busy like
    // SQLite's locks.
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
        return problem(Kind::Busy, text);
    if (!code.isEmpty()) return problem(Kind::Failed, text);
    // Without a state the client library lost the server, or never sent the statement; a
    // statement that still runs tells the two apart.
    QSqlQuery probe(QSqlDatabase::database(name_, false));
    if (!probe.exec(QStringLiteral("SELECT 1"))) return problem(Kind::ConnectionLost, text);
    return problem(Kind::Failed, text);
}
