/*
 * Runs mosquitto as a child process for a test. start() calls startOnce(), which writes
 * mosquitto.conf, launches the broker and reads its output until the line with " running" comes. A
 * failure leaves its text in why_, and start() itself searches that text to decide on another try.
 * port_ is 0 until the first pick and is then kept, so a start() after stop() listens where the
 * first one did. The destructor goes through stop(), so the child does not outlive the object.
 */
#include "MosquittoBroker.h"

#include "DiesWithTheTest.h"
#include "LoopbackPort.h"

#include <pwd.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <csignal>

MosquittoBroker::MosquittoBroker(QString folder, QStringList extraConfig)
    : folder_(std::move(folder)), extraConfig_(std::move(extraConfig)) {}

MosquittoBroker::~MosquittoBroker() {
    stop();
}

bool MosquittoBroker::start(int timeoutMs) {
    // A port picked here can still be taken before mosquitto binds it: pick again then. A
    // restart keeps its port, as the collector under test knows only that one.
    const bool picked = port_ == 0;
    for (int attempt = 0;; ++attempt) {
        if (picked && attempt > 0) port_ = 0;
        if (startOnce(timeoutMs)) return true;
        // Five tries at most (attempts 0 to 4). The phrase comes from mosquitto's own output,
        // which startOnce() appends to why_; a failure with other text ends the loop at once.
        if (!picked || attempt == 4 || !why_.contains(QStringLiteral("Address already in use")))
            return false;
    }
}

bool MosquittoBroker::startOnce(int timeoutMs) {
    if (port_ == 0) port_ = FreeLoopbackPort();
    const QString config = QDir(folder_).filePath(QStringLiteral("mosquitto.conf"));
    QStringList lines{
        QStringLiteral("listener %1 127.0.0.1").arg(port_), QStringLiteral("persistence true"),
        QStringLiteral("persistence_location %1/").arg(folder_),
        // Standard error is not buffered: "running" comes when it happens.
        QStringLiteral("log_dest stderr"),
        // Started by root it would become the user "mosquitto", who cannot
        // write the test's folder.
        QStringLiteral("user %1").arg(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name)),
        QStringLiteral("log_type error"), QStringLiteral("log_type warning"),
        QStringLiteral("log_type notice"), QStringLiteral("log_type information")};
    // Added only when extraConfig_ does not mention the option, so a test with a password file can
    // turn anonymous clients off.
    if (!extraConfig_.join('\n').contains(QStringLiteral("allow_anonymous")))
        lines << QStringLiteral("allow_anonymous true");
    lines << extraConfig_;
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write((lines.join('\n') + '\n').toUtf8()) < 0) {
        why_ = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    // Closing writes out what QFile still buffers; mosquitto must find the whole file when it
    // starts.
    file.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    DiesWithTheTest(process_);
    process_.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), config});
    if (!process_.waitForStarted(timeoutMs)) {
        why_ = QStringLiteral("mosquitto does not start: %1").arg(process_.errorString());
        return false;
    }
    // It says "running" once its listener is open.
    QDeadlineTimer deadline(timeoutMs);
    QByteArray seen;
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (process_.canReadLine()) {
            const QByteArray line = process_.readLine();
            seen += line;
            if (line.contains(" running")) return true;
            continue;
        }
        // Returns early when output comes. The wait stays at least 1 ms even if the deadline
        // passes between the loop's check and this call.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // Takes the rest, including a last line without a line break, which canReadLine() does not
    // report.
    seen += process_.readAll();
    why_ = QStringLiteral("mosquitto did not come up on port %1: %2")
               .arg(port_)
               .arg(QString::fromUtf8(seen));
    return false;
}

void MosquittoBroker::stop() {
    // Makes a second stop() harmless, such as the destructor's after an explicit one.
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(pid_t(process_.processId()), SIGTERM);
    // The broker gets 10 seconds to save and exit before it is killed.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool MosquittoBroker::makePasswordFile(const QString& path, const QString& user,
                                       const QString& password) {
    QProcess passwd;
    passwd.setProcessChannelMode(QProcess::MergedChannels);
    // -c creates the file anew, so a second call for the same path drops the earlier user; -b
    // takes the password from the arguments instead of asking for it.
    passwd.start(QStringLiteral("mosquitto_passwd"),
                 {QStringLiteral("-c"), QStringLiteral("-b"), path, user, password});
    if (!passwd.waitForFinished(30000) || passwd.exitCode() != 0) {
        why_ =
            QStringLiteral("mosquitto_passwd failed: %1").arg(QString::fromUtf8(passwd.readAll()));
        return false;
    }
    return true;
}
