#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct mosquitto;

/// A subscriber on its own libmosquitto client: a session the broker keeps (so nothing is
/// lost for it while it reconnects), QoS 1, every message kept in order.
class MqttSubscriber {
public:
    struct Message {
        QString topic;
        QByteArray payload;
        bool retained = false;
    };

    MqttSubscriber(const QString& clientId, int port, const QString& topic);
    ~MqttSubscriber();
    MqttSubscriber(const MqttSubscriber&) = delete;
    MqttSubscriber& operator=(const MqttSubscriber&) = delete;

    /// Waits until the broker confirmed the subscription; false after timeoutMs.
    bool waitSubscribed(int timeoutMs = 10000);
    /// Waits until done holds for the messages so far; false after timeoutMs.
    bool waitFor(const std::function<bool(const std::vector<Message>&)>& done, int timeoutMs);
    std::vector<Message> messages();

private:
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnSubscribe(mosquitto*, void* self, int, int, const int*);
    static void OnMessage(mosquitto*, void* self, const struct mosquitto_message* message);

    QByteArray topic_;
    mosquitto* client_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> messages_;
    bool subscribed_ = false;
};
