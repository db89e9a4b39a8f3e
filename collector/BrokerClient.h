#pragma once

#include "CollectorFile.h"
#include "Publisher.h"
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
///
/// Every topic begins with the prefix: <prefix>/state (the collector, QoS 1, retained, and
/// the will), <prefix>/<line>/state (QoS 0, retained), <prefix>/<line>/<station>/live (QoS 0,
/// retained), .../record (QoS 1), .../alarm/<point> (QoS 1, retained) and .../alarms (QoS 1).
/// A message id is libmosquitto's, and a QoS 1 message is delivered at its PUBACK.
class BrokerClient : public Publisher {
    Q_OBJECT
public:
    /// How long an attempt may go without the broker's answer before the next is planned.
    static constexpr int kAttemptLimitMs = 10000;

    BrokerClient(BrokerSettings settings, QString password, QString topicPrefix,
                 QObject* parent = nullptr, int attemptLimitMs = kAttemptLimitMs);
    ~BrokerClient() override;

    /// False with why when the settings cannot be used at all (a CA file that does not load).
    bool start(QString* why) override;
    /// Ends the connection cleanly (the broker drops the will) after the offline state and
    /// what was handed over are written, and stops the network thread.
    void stop() override;
    bool connected() const override { return connected_; }

    void live(const QString& line, const LiveValues& values) override;
    void lineState(const QString& line, const QString& state, const QString& lastError,
                   const LineCounts& counts, const QDateTime& time) override;
    std::optional<MessageId> record(const QString& line, std::uint8_t station,
                                    const CollectedRecord& record, QString* why) override;
    void alarmState(const QString& line, const AlarmMessage& state) override;
    std::optional<MessageId> alarmEvent(const QString& line, const AlarmMessage& event,
                                        QString* why) override;

private:
    using Clock = std::chrono::steady_clock;

    /// Publishes on the topic below the prefix; the message id, or nothing (with why) when the
    /// library refused it. A QoS 1 message is delivered later by delivered(id).
    std::optional<int> publish(const QString& tail, const QByteArray& payload, int qos, bool retain,
                               QString* why = nullptr);
    static QString StationTopic(const QString& line, std::uint8_t station, const QString& tail);

    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnPublish(mosquitto*, void* self, int mid);

    void networkLoop();
    /// The attempt under way (or the connection) failed: plans the next.
    void failed(const QString& why);
    /// Waits until when on the network thread; false when a stop came first.
    bool sleepUntil(Clock::time_point when);
    void closeCleanly();

    const BrokerSettings settings_;
    QString password_;
    const QString prefix_;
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
