/*
 * Runs the collector as a child process and gathers its standard error into one growing string.
 * There is no event loop, so output and state changes come in only through the blocking waits, and
 * readLog then moves what has arrived into the log.
 */
#include "CollectorProcess.h"

#include "DiesWithTheTest.h"

#include <QDeadlineTimer>

#include <csignal>

CollectorProcess::~CollectorProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool CollectorProcess::start(const QString& collectorFile) {
    // The log is on standard error: that is what a wait for output must wake on.
    process_.setReadChannel(QProcess::StandardError);
    DiesWithTheTest(process_);
    process_.start(QStringLiteral(RECORDER_CLI_PATH),
                   {QStringLiteral("collect"), QStringLiteral("--file"), collectorFile});
    return process_.waitForStarted(10000);
}

void CollectorProcess::readLog() {
    log_ += QString::fromUtf8(process_.readAllStandardError());
}

bool CollectorProcess::waitForLine(const QString& text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Read before the state is checked, so a line written just before the process ended is
        // still found.
        readLog();
        if (log_.contains(text)) return true;
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // The floor of 1 ms keeps a negative time out of the call, which would wait without limit.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

int CollectorProcess::waitForEnd(int timeoutMs) {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs)) return -1;
    readLog();
    // An end by a signal also gives -1, so it cannot pass for an exit code of 0.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void CollectorProcess::terminate() {
    ::kill(pid_t(process_.processId()), SIGTERM);
}

void CollectorProcess::kill() {
    process_.kill();
    process_.waitForFinished(10000);
    readLog();
}

QString CollectorProcess::log() {
    // Without an event loop here, only a wait takes in what the pipe holds.
    if (process_.state() == QProcess::Running) process_.waitForReadyRead(0);
    readLog();
    return log_;
}
