#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// recorder-cli collect as a child process, its log lines collected from standard error.
class CollectorProcess {
public:
    CollectorProcess() = default;
    ~CollectorProcess();
    CollectorProcess(const CollectorProcess&) = delete;
    CollectorProcess& operator=(const CollectorProcess&) = delete;

    bool start(const QString& collectorFile);
    /// Waits until a log line holds text; false when it ends or timeoutMs passes first.
    bool waitForLine(const QString& text, int timeoutMs = 30000);
    /// Waits for the end; its exit code, or -1 when it did not end in time.
    int waitForEnd(int timeoutMs = 30000);
    /// SIGTERM, as systemd stops it.
    void terminate();
    /// SIGKILL: no chance to tidy up.
    void kill();

    QString log();
    qint64 pid() const { return process_.processId(); }

private:
    void readLog();

    QProcess process_;
    QString log_;
};
