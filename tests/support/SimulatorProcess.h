#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

/// recorder-sim as a child process: started on a link path, ready once it says so, driven
/// through its standard input, stopped with SIGTERM.
class SimulatorProcess {
public:
    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    /// Starts the simulator with --link linkPath (none when it is empty) and the further
    /// arguments, and waits until it prints "ready <device>". False (with why()) if it does
    /// not within timeoutMs.
    bool start(const QString& linkPath, const QStringList& arguments = {}, int timeoutMs = 10000);
    /// Sends one command line and waits for its "ok" line. False on "error" or silence.
    bool command(const QString& line, int timeoutMs = 5000);
    /// Sends a "show" command and returns what its "ok" line says after the colon; nothing
    /// (with why()) on "error" or silence.
    std::optional<QString> query(const QString& line, int timeoutMs = 5000);
    /// SIGTERM, then waits for the process to end; returns its exit code.
    int stop(int timeoutMs = 5000);

    const QString& device() const { return device_; }
    const QString& linkPath() const { return linkPath_; }
    /// The address of the TCP port it serves with the scheme ("tcp", "mbtcp"), as it said
    /// before "ready": "tcp://127.0.0.1:40123"; empty when it serves none.
    QString served(const QString& scheme) const;
    /// The port number of that address; 0 when none.
    int servedPort(const QString& scheme) const;
    const QString& why() const { return why_; }
    /// Lines the simulator printed besides the answers to commands (with --trace: the
    /// frames it received), in order; collected up to now.
    QStringList output();

    static QString executable();

private:
    bool readLine(QString& line, int timeoutMs);

    QProcess process_;
    QString device_;
    QString linkPath_;
    QString why_;
    QStringList pending_;
    QStringList served_;
    QString lastAnswer_;
};
