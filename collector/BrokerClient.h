#pragma once

#include "CollectorFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

struct mosquitto;

/// The collector's one connection to the MQTT broker, over libmosquitto. The library runs
/// the network on a thread of its own and reconnects with a growing delay (1 s doubling to
/// 30 s); what it hears is told here as signals on the thread that made the client.
class BrokerClient : public QObject {
    Q_OBJECT
public:
    explicit BrokerClient(QObject* parent = nullptr);
    ~BrokerClient() override;

    /// Starts connecting (and keeps reconnecting) with the will on willTopic. False with why
    /// when the settings cannot be used at all (a CA file that does not load).
    bool start(const BrokerSettings& settings, const QString& password, const QString& willTopic,
               const QByteArray& willPayload, QString* why);
    /// Publishes; the message id, or nothing (with why) when the library refused it. A QoS 1
    /// message is acknowledged later by acknowledged(id).
    std::optional<int> publish(const QString& topic, const QByteArray& payload, int qos,
                               bool retain, QString* why = nullptr);
    /// Ends the connection cleanly (the broker drops the will) after what was handed over is
    /// written, and stops the network thread.
    void stop();

    bool connected() const { return connected_; }

signals:
    void connectedToBroker();
    /// The broker refused the connection (code is the CONNACK's); why in words.
    void refused(int code, const QString& why);
    void disconnected(const QString& why);
    void acknowledged(int id);

private:
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnDisconnect(mosquitto*, void* self, int rc);
    static void OnPublish(mosquitto*, void* self, int mid);

    bool firstConnect(QString* why);

    static constexpr int kMaxDelayS = 30;

    mosquitto* client_ = nullptr;
    QByteArray host_;
    int port_ = 0;
    int keepAliveS_ = 0;
    int delayS_ = 0;
    bool connected_ = false;
    /// The network thread runs: the first connect is under way or done.
    bool started_ = false;
    bool stopped_ = false;
};
