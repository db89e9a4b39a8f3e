/*
 * Runs a private PostgreSQL server in a temporary folder by calling the installed command-line
 * tools. The constructor finds the tools and the account to run them as; the first start() creates
 * the database cluster, and later ones reuse it and its port. Tools that are waited for go through
 * runTool(), which leaves the reason for a failure in why_, and start() reads that text to decide
 * on another try. run() and query() need a started server, as they connect over loopback.
 */
#include "PostgresServer.h"

#include "LoopbackPort.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

// The newest server Debian installed: /usr/lib/postgresql/<version>/bin.
QString ServerBin() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, 10 comes after 9; plain text order would take 9 for the newest.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        // A version folder without initdb is passed over and the next older one is tried.
        if (QFile::exists(bin + QStringLiteral("/initdb"))) return bin;
    }
    return {};
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

PostgresServer::PostgresServer() : bin_(ServerBin()) {
    if (::geteuid() == 0) {
        // The server refuses to run as root.
        runAs_ = ::getpwnam("postgres") ? QStringLiteral("postgres") : QStringLiteral("nobody");
        const passwd* account = ::getpwnam(runAs_.toLocal8Bit().constData());
        // The temporary folder is open to its owner alone, so the account must own it before the
        // tools can work there. A failure is kept in why_, where initialise() finds it.
        if (account && dir_.isValid() &&
            ::chown(QFile::encodeName(dir_.path()).constData(), account->pw_uid, account->pw_gid) !=
                0)
            why_ = QStringLiteral("cannot give %1 to %2").arg(dir_.path(), runAs_);
    }
}

PostgresServer::~PostgresServer() {
    // Stopped while dir_ still exists, since members are destroyed after this body. The data is
    // not needed again, so the quick way will do.
    if (running_) stop(true);
}

QString PostgresServer::passwordFile() const {
    const QString path = dir_.filePath(QStringLiteral("client-password"));
    // Written on the first call only; later calls return the same file.
    if (!QFile::exists(path)) {
        WriteFile(path, password().toUtf8() + '\n');
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The folder belongs to the server's account; the file stays the test's own.
    }
    return path;
}

bool PostgresServer::runTool(const QString& tool, const QStringList& arguments, QString* output,
                             int timeoutMs) {
    QProcess process;
    // The other account may have no access to the folder the test itself was started in.
    process.setWorkingDirectory(dir_.path());
    // Error text arrives in the same stream as the results, so why_ can quote it; a notice from a
    // tool that succeeds ends up in output too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets psql log in without a prompt, which nobody would answer.
    environment.insert(QStringLiteral("PGPASSWORD"), password());
    // Keeps the tools' messages in English whatever the machine's language is.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    const QString program = bin_ + QLatin1Char('/') + tool;
    if (runAs_.isEmpty()) {
        process.start(program, arguments);
    } else {
        process.start(
            QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), runAs_, QStringLiteral("--"), program} + arguments);
    }
    // Up to 10 s to start and then timeoutMs to finish; a tool that overruns is killed below.
    const bool done = process.waitForStarted(10000) && process.waitForFinished(timeoutMs);
    const QString seen = QString::fromLocal8Bit(process.readAll());
    // Filled before the result is judged, so the caller has the text of a failed tool as well.
    if (output) *output = seen;
    if (done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (!done) process.kill();
    why_ = QStringLiteral("%1 %2 failed: %3 %4")
               .arg(tool, arguments.join(QLatin1Char(' ')), process.errorString(), seen);
    return false;
}

bool PostgresServer::initialise() {
    if (bin_.isEmpty()) {
        why_ = QStringLiteral(
            "no PostgreSQL server is installed (/usr/lib/postgresql/*/bin/"
            "initdb); scripts/install-deps.sh installs it");
        return false;
    }
    // A reason left by the constructor or by an earlier failed attempt ends it here; a failed
    // set-up is not tried again.
    if (!why_.isEmpty()) return false;
    const QString pwfile = dir_.filePath(QStringLiteral("server-password"));
    if (!WriteFile(pwfile, password().toUtf8() + '\n')) {
        why_ = QStringLiteral("cannot write %1").arg(pwfile);
        return false;
    }
    // initdb runs as the other account and has to be able to read the password file, which the
    // test has just created as root.
    if (const passwd* account =
            runAs_.isEmpty() ? nullptr : ::getpwnam(runAs_.toLocal8Bit().constData()))
        if (::chown(QFile::encodeName(pwfile).constData(), account->pw_uid, account->pw_gid) != 0)
            return false;
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                  user(), QStringLiteral("--pwfile=") + pwfile, QStringLiteral("-A"),
                  QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    // Only initdb needs this file; the cluster keeps its own form of the password.
    QFile::remove(pwfile);
    // Loopback only, no socket file, and none of the durability a test's folder needs not.
    QFile conf(dir_.filePath(QStringLiteral("data/postgresql.conf")));
    // Appended at the end because the server takes the last entry for a setting, so these win over
    // what initdb wrote. With no socket, clients have to name the host.
    if (!conf.open(QIODevice::Append) ||
        conf.write("listen_addresses = '127.0.0.1'\nunix_socket_directories = ''\n"
                   "fsync = off\nfull_page_writes = off\nshared_buffers = 16MB\n"
                   "max_connections = 30\n") < 0) {
        why_ = QStringLiteral("cannot write %1").arg(conf.fileName());
        return false;
    }
    initialised_ = true;
    return true;
}

bool PostgresServer::start() {
    if (!initialised_ && !initialise()) return false;
    // A port picked here can be taken before the server binds it: pick again then. A
    // restart keeps its port, as the program under test knows only that one.
    const bool picked = port_ == 0;
    // At most five tries, attempts 0 to 4, and only for a port picked in this call; a failure
    // other than a taken port ends the loop at once.
    for (int attempt = 0;; ++attempt) {
        if (picked) port_ = FreeLoopbackPort();
        if (startOnce()) return true;
        if (!picked || attempt == 4 || !why_.contains(QStringLiteral("already in use")))
            return false;
    }
}

// pg_ctl gets 60 s and runTool() 90 s, so pg_ctl gives up first and can still report why.
bool PostgresServer::startOnce() {
    const QString log = dir_.filePath(QStringLiteral("server.log"));
    // The log then holds this attempt alone, and an "already in use" from an earlier port cannot
    // set off another try.
    QFile::remove(log);
    // -w: pg_ctl returns once the server takes connections, or fails.
    if (runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                 log, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                 QStringLiteral("-o"), QStringLiteral("-p %1").arg(port_), QStringLiteral("start")},
                nullptr, 90000)) {
        running_ = true;
        stopWhenTheTestEnds();
        return true;
    }
    QFile file(log);
    // The server writes the real cause, such as a taken port, to its log and not to pg_ctl's
    // output; start() searches for it in why_.
    if (file.open(QIODevice::ReadOnly)) why_ += QString::fromLocal8Bit(file.readAll());
    return false;
}

// pg_ctl leaves the server running on its own: a test that crashes would leave it behind. A
// small watcher, started once, stops it when the test's process is gone.
void PostgresServer::stopWhenTheTestEnds() {
    // One watcher is enough across restarts, as it stops whatever server runs on the same data
    // folder.
    if (watched_) return;
    const QString pgCtl = bin_ + QStringLiteral("/pg_ctl");
    // Looks for the test's process once a second. The shell takes the arguments after the script
    // as $0 and $1, here pg_ctl and the data folder, so neither path needs quoting inside the
    // script.
    const QString script =
        QStringLiteral(
            "while [ -d /proc/%1 ]; do sleep 1; done; exec \"$0\" -D \"$1\" -m immediate stop")
            .arg(::getpid());
    QStringList command{QStringLiteral("sh"), QStringLiteral("-c"), script, pgCtl,
                        dir_.filePath(QStringLiteral("data"))};
    if (!runAs_.isEmpty())
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), runAs_,
                              QStringLiteral("--")} +
                  command;
    QProcess watcher;
    // takeFirst() also removes the program from the list, so it has to come before the rest is
    // passed on as arguments.
    watcher.setProgram(command.takeFirst());
    watcher.setArguments(command);
    // Nothing of the test's own output: CTest waits until every holder of it has gone.
    watcher.setStandardInputFile(QProcess::nullDevice());
    watcher.setStandardOutputFile(QProcess::nullDevice());
    watcher.setStandardErrorFile(QProcess::nullDevice());
    // Detached, so that it outlives the test. If it could not be started, watched_ stays false and
    // the next start tries again.
    watched_ = watcher.startDetached();
}

bool PostgresServer::stop(bool immediate) {
    if (!running_) return true;
    // Cleared before the tool runs, so a stop that fails is not repeated by the destructor. port_
    // is kept for a restart.
    running_ = false;
    return runTool(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
         immediate ? QStringLiteral("immediate") : QStringLiteral("fast"), QStringLiteral("-w"),
         QStringLiteral("stop")});
}

// ON_ERROR_STOP makes psql end with a non-zero status on an error in the statement, which
// runTool() turns into false and a text in why_.
bool PostgresServer::run(const QString& database, const QString& statement) {
    return runTool(
        QStringLiteral("psql"),
        {QStringLiteral("-h"), host(), QStringLiteral("-p"), QString::number(port_),
         QStringLiteral("-U"), user(), QStringLiteral("-d"), database, QStringLiteral("-v"),
         QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-qAtc"), statement});
}

// The -A and -t switches leave bare values without headings or padding: SELECT 1, 2 gives "1|2". A
// failed statement and one without rows both give an empty string, and blanks at either end of the
// result are lost.
QString PostgresServer::query(const QString& database, const QString& statement) {
    QString output;
    if (!runTool(
            QStringLiteral("psql"),
            {QStringLiteral("-h"), host(), QStringLiteral("-p"), QString::number(port_),
             QStringLiteral("-U"), user(), QStringLiteral("-d"), database, QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-qAtc"), statement},
            &output))
        return {};
    return output.trimmed();
}
