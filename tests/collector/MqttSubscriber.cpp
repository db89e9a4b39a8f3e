/*
 * Collects MQTT messages on libmosquitto's network thread and lets the test's thread wait for
 * them. The static callbacks find their object through self: a successful connection leads to the
 * subscription, its confirmation sets subscribed_, and messages are appended to messages_. Both
 * fields are guarded by mutex_, and changes to them are announced on changed_.
 */
#include "MqttSubscriber.h"

#include <mosquitto.h>

#include <chrono>

MqttSubscriber::MqttSubscriber(const QString& clientId, int port, const QString& topic)
    : topic_(topic.toUtf8()) {
    mosquitto_lib_init();
    client_ = mosquitto_new(clientId.toUtf8().constData(), false, this);
    mosquitto_connect_callback_set(client_, &MqttSubscriber::OnConnect);
    mosquitto_subscribe_callback_set(client_, &MqttSubscriber::OnSubscribe);
    mosquitto_message_callback_set(client_, &MqttSubscriber::OnMessage);
    mosquitto_reconnect_delay_set(client_, 1, 1, false);
    mosquitto_connect_async(client_, "127.0.0.1", port, 30);
    // Started last, so the callbacks are in place before the thread can connect. The constructor
    // returns without waiting for the connection.
    mosquitto_loop_start(client_);
}

MqttSubscriber::~MqttSubscriber() {
    // The thread must end before the client is destroyed, as its callbacks still use the client
    // and this object.
    mosquitto_disconnect(client_);
    mosquitto_loop_stop(client_, true);
    mosquitto_destroy(client_);
}

void MqttSubscriber::OnConnect(mosquitto* client, void* self, int rc) {
    // Runs after a reconnect too, so the subscription is made again then.
    if (rc == 0)
        mosquitto_subscribe(client, nullptr, static_cast<MqttSubscriber*>(self)->topic_.constData(),
                            1);
}

void MqttSubscriber::OnSubscribe(mosquitto*, void* self, int, int, const int*) {
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    std::lock_guard lock(subscriber->mutex_);
    subscriber->subscribed_ = true;
    subscriber->changed_.notify_all();
}

void MqttSubscriber::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    std::lock_guard lock(subscriber->mutex_);
    // Deep copies: libmosquitto frees the message once the callback returns.
    subscriber->messages_.push_back(
        {QString::fromUtf8(message->topic),
         QByteArray(static_cast<const char*>(message->payload), message->payloadlen),
         message->retain});
    subscriber->changed_.notify_all();
}

bool MqttSubscriber::waitSubscribed(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return subscribed_; });
}

bool MqttSubscriber::waitFor(const std::function<bool(const std::vector<Message>&)>& done,
                             int timeoutMs) {
    std::unique_lock lock(mutex_);
    // done runs with mutex_ held, so it must not call messages(), which would lock it again.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return done(messages_); });
}

std::vector<MqttSubscriber::Message> MqttSubscriber::messages() {
    std::lock_guard lock(mutex_);
    return messages_;
}
