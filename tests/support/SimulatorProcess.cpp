/*
 * Drives the simulator line by line: commands go to its standard input, and answers come back on
 * its standard output. start() has to succeed before command() and query() are of use. Both
 * start() and command() read until the line they wait for arrives, and put unrelated lines in
 * pending_, which output() hands over and empties.
 */
#include "SimulatorProcess.h"

#include "DiesWithTheTest.h"

#include <QDeadlineTimer>

#include <csignal>

QString SimulatorProcess::executable() {
    // The environment variable wins over the path built into the test.
    const QString fromEnvironment = qEnvironmentVariable("RECORDER_SIM");
    return fromEnvironment.isEmpty() ? QStringLiteral(RECORDER_SIM_PATH) : fromEnvironment;
}

SimulatorProcess::~SimulatorProcess() {
    stop();
}

bool SimulatorProcess::readLine(QString& line, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Buffered lines are looked for before the state, so what an ended process still left behind
    // is read first.
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning) return false;
        if (deadline.hasExpired()) return false;
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    line = QString::fromUtf8(process_.readLine()).trimmed();
    return true;
}

bool SimulatorProcess::start(const QString& linkPath, const QStringList& arguments, int timeoutMs) {
    linkPath_ = linkPath;
    // Error output goes to the test's own, so it never mixes with the lines parsed here.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    DiesWithTheTest(process_);
    const QStringList link =
        linkPath.isEmpty() ? QStringList() : QStringList{QStringLiteral("--link"), linkPath};
    served_.clear();
    process_.start(executable(), link + arguments);
    if (!process_.waitForStarted(timeoutMs)) {
        why_ = QStringLiteral("cannot start %1: %2").arg(executable(), process_.errorString());
        return false;
    }
    QDeadlineTimer deadline(timeoutMs);
    QString line;
    // Each read gets only the time left, so a simulator that keeps printing cannot stretch the
    // wait beyond timeoutMs.
    while (readLine(line, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
        if (line.startsWith(QStringLiteral("ready "))) {
            device_ = line.mid(6);
            return true;
        }
        if (line.startsWith(QStringLiteral("serving "))) {
            served_ << line.mid(8);
            continue;
        }
        pending_ << line;
    }
    why_ = QStringLiteral("the simulator did not report ready");
    return false;
}

QString SimulatorProcess::served(const QString& scheme) const {
    for (const QString& address : served_) {
        if (address.startsWith(scheme + QStringLiteral("://"))) return address;
    }
    return {};
}

int SimulatorProcess::servedPort(const QString& scheme) const {
    const QString address = served(scheme);
    return address.isEmpty() ? 0 : address.section(QLatin1Char(':'), -1).toInt();
}

bool SimulatorProcess::command(const QString& line, int timeoutMs) {
    if (process_.state() != QProcess::Running) return false;
    process_.write((line + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(timeoutMs);
    QDeadlineTimer deadline(timeoutMs);
    QString answer;
    // Lines that come before the answer are kept for output().
    while (readLine(answer, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
        if (answer.startsWith(QStringLiteral("ok"))) {
            lastAnswer_ = answer;
            return true;
        }
        if (answer.startsWith(QStringLiteral("error"))) {
            why_ = answer;
            return false;
        }
        pending_ << answer;
    }
    why_ = QStringLiteral("no answer to \"%1\"").arg(line);
    return false;
}

// An answer "ok: 5" gives "5". An "ok" without a colon and blank gives an empty string, which is
// still a success, unlike nullopt.
std::optional<QString> SimulatorProcess::query(const QString& line, int timeoutMs) {
    if (!command(line, timeoutMs)) return std::nullopt;
    const qsizetype colon = lastAnswer_.indexOf(QStringLiteral(": "));
    if (colon < 0) return QString();
    return lastAnswer_.mid(colon + 2);
}

QStringList SimulatorProcess::output() {
    // A wait of 0 ms only collects what has already arrived. An unfinished line ends the loop and
    // stays buffered for the next read.
    while (process_.waitForReadyRead(0) || process_.canReadLine()) {
        if (!process_.canReadLine()) break;
        pending_ << QString::fromUtf8(process_.readLine()).trimmed();
    }
    QStringList lines = pending_;
    pending_.clear();
    return lines;
}

// Gives -1 when the process crashed or had to be killed after timeoutMs. A process never started
// or already ended gets no signal, so the destructor may call this after an explicit stop.
int SimulatorProcess::stop(int timeoutMs) {
    if (process_.state() == QProcess::NotRunning) return process_.exitCode();
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(timeoutMs)) {
        process_.kill();
        process_.waitForFinished(timeoutMs);
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}
