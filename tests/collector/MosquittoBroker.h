#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// Debian's mosquitto as a child process on 127.0.0.1 at a free port, with a config file of
/// its own in the test's folder; ready once it says it runs.
class MosquittoBroker {
public:
    /// extraConfig: further lines of mosquitto.conf (a password file, say).
    explicit MosquittoBroker(QString folder, QStringList extraConfig = {});
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    /// Starts it (on the same port as before, when it ran before); false with why().
    bool start(int timeoutMs = 10000);
    /// SIGTERM: it saves its sessions and ends.
    void stop();

    int port() const { return port_; }
    const QString& why() const { return why_; }

    /// A password file for user and password made with mosquitto_passwd; false with why().
    bool makePasswordFile(const QString& path, const QString& user, const QString& password);

private:
    bool startOnce(int timeoutMs);

    QString folder_;
    QStringList extraConfig_;
    QProcess process_;
    int port_ = 0;
    QString why_;
};
