#pragma once

#include "CollectorFile.h"
#include "ReconnectBackoff.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

struct mosquitto;

/// The collector's one connection to the MQTT broker, over libmosquitto, whose network runs
/// on a thread of its own. A connection lost or an attempt that fails is tried again after
/// the waits of ReconnectBackoff; an attempt ends as soon as it is refused, and one that
/// gets no answer at all is given up after its limit. What the thread hears is told
/// here as signals on the thread that made the client.
class BrokerClient : public QObject {
    Q_OBJECT
public:
    /// How long an attempt may go without the broker's answer before the next is planned.
    static constexpr int kAttemptLimitMs = 10000;

    explicit BrokerClient(QObject* parent = nullptr, int attemptLimitMs = kAttemptLimitMs);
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
    /// The broker refused the login or the client for good (code is the CONNACK's); why in
    /// words. No further attempt is made.
    void refused(int code, const QString& why);
    void disconnected(const QString& why);
    void acknowledged(int id);
    /// An attempt failed (why) and the next one comes after waitMs.
    void retrying(int waitMs, const QString& why);

private:
    using Clock = std::chrono::steady_clock;

    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnPublish(mosquitto*, void* self, int mid);

    void networkLoop();
    /// The attempt under way (or the connection) failed: plans the next.
    void failed(const QString& why);
    /// Waits until when on the network thread; false when a stop came first.
    bool sleepUntil(Clock::time_point when);
    void closeCleanly();

    mosquitto* client_ = nullptr;
    QByteArray host_;
    int port_ = 0;
    int keepAliveS_ = 0;
    const int attemptLimitMs_;
    bool connected_ = false;

    // The network thread's own.
    enum class Link { Idle, Attempting, Up, GivenUp };
    Link link_ = Link::Idle;
    Clock::time_point attemptStarted_;
    Clock::time_point nextAttempt_;
    /// The CONNACK's code the last loop brought; -1: none.
    int connack_ = -1;
    ReconnectBackoff backoff_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};
