#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// Debian's PostgreSQL server in a folder of its own (initdb), on 127.0.0.1 at a free port
/// below the ephemeral range, with one password login; no socket file. Started by root it
/// runs as the postgres account (or nobody), which may not run as root.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// Makes the cluster the first time, then starts the server and waits until it takes
    /// logins; on the same port again after a stop. False with why().
    bool start();
    /// Stops it: fast ends every session at once; immediate as if the server died.
    bool stop(bool immediate = false);

    /// Runs one statement as the server's own user (CREATE DATABASE …); false with why().
    bool run(const QString& database, const QString& statement);
    /// The first column of the first row a query gives, or nothing with why().
    QString query(const QString& database, const QString& statement);

    int port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString user() const { return QStringLiteral("archive"); }
    QString password() const { return QStringLiteral("Kennwort-7311"); }
    /// A file that holds the password, owned by the test's user, mode 0600.
    QString passwordFile() const;
    const QString& why() const { return why_; }

private:
    bool startOnce();
    bool initialise();
    void stopWhenTheTestEnds();
    bool runTool(const QString& tool, const QStringList& arguments, QString* output = nullptr,
                 int timeoutMs = 60000);

    QTemporaryDir dir_;
    QString bin_;
    QString runAs_;
    int port_ = 0;
    bool initialised_ = false;
    bool running_ = false;
    bool watched_ = false;
    QString why_;
};
