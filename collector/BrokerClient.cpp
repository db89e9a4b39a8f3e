#include "BrokerClient.h"

#include <QFile>
#include <QMetaObject>
#include <QTimer>

#include <mosquitto.h>

#include <algorithm>

namespace {

/// libmosquitto wants its init once a process, before any client.
void InitLibrary() {
    static const int once = [] { return mosquitto_lib_init(); }();
    (void)once;
}

QString ConnackText(int rc) {
    switch (rc) {
        case 1:
            return QStringLiteral("代理服务器不支持这个 MQTT 版本");
        case 2:
            return QStringLiteral("代理服务器不接受这个客户端标识");
        case 3:
            return QStringLiteral("代理服务器暂时不可用");
        case 4:
            return QStringLiteral("用户名或密码不对");
        case 5:
            return QStringLiteral("用户名或密码不对，或这个用户没有权限");
        default:
            return QString::fromUtf8(mosquitto_connack_string(rc));
    }
}

}  // namespace

BrokerClient::BrokerClient(QObject* parent) : QObject(parent) {
    InitLibrary();
}

BrokerClient::~BrokerClient() {
    stop();
    if (client_) mosquitto_destroy(client_);
}

bool BrokerClient::start(const BrokerSettings& settings, const QString& password,
                         const QString& willTopic, const QByteArray& willPayload, QString* why) {
    // A clean session: what must arrive is kept by the collector itself, not by the broker.
    client_ = mosquitto_new(settings.clientId.toUtf8().constData(), true, this);
    if (!client_) {
        *why = QStringLiteral("MQTT 客户端不能建立");
        return false;
    }
    mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(client_, &BrokerClient::OnConnect);
    mosquitto_disconnect_callback_set(client_, &BrokerClient::OnDisconnect);
    mosquitto_publish_callback_set(client_, &BrokerClient::OnPublish);
    const QByteArray will = willTopic.toUtf8();
    mosquitto_will_set(client_, will.constData(), int(willPayload.size()), willPayload.constData(),
                       1, true);
    if (!settings.user.isEmpty()) {
        mosquitto_username_pw_set(client_, settings.user.toUtf8().constData(),
                                  password.isEmpty() ? nullptr : password.toUtf8().constData());
    }
    if (settings.tls) {
        const int rc = mosquitto_tls_set(client_, QFile::encodeName(settings.caFile).constData(),
                                         nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            *why = QStringLiteral("CA 证书文件“%1”不能用：%2")
                       .arg(settings.caFile, QString::fromUtf8(mosquitto_strerror(rc)));
            return false;
        }
    }
    mosquitto_reconnect_delay_set(client_, 1, kMaxDelayS, true);
    host_ = settings.host.toUtf8();
    port_ = settings.port;
    keepAliveS_ = settings.keepAliveS;
    return firstConnect(why);
}

bool BrokerClient::firstConnect(QString* why) {
    if (stopped_) return true;
    // A connect refused at once (nothing listens) is not tried again by the network thread:
    // the first one is tried here, with the same growing delay, until it is under way.
    if (mosquitto_connect_async(client_, host_.constData(), port_, keepAliveS_) !=
        MOSQ_ERR_SUCCESS) {
        delayS_ = std::min(delayS_ == 0 ? 1 : delayS_ * 2, kMaxDelayS);
        QTimer::singleShot(delayS_ * 1000, this, [this] { firstConnect(nullptr); });
        return true;
    }
    const int rc = mosquitto_loop_start(client_);
    if (rc != MOSQ_ERR_SUCCESS) {
        if (why) *why = QStringLiteral("MQTT 的网络线程不能启动：%1").arg(mosquitto_strerror(rc));
        return false;
    }
    started_ = true;
    return true;
}

std::optional<int> BrokerClient::publish(const QString& topic, const QByteArray& payload, int qos,
                                         bool retain, QString* why) {
    if (!client_) return std::nullopt;
    int mid = 0;
    const int rc = mosquitto_publish(client_, &mid, topic.toUtf8().constData(), int(payload.size()),
                                     payload.constData(), qos, retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        if (why) *why = QString::fromUtf8(mosquitto_strerror(rc));
        return std::nullopt;
    }
    return mid;
}

void BrokerClient::stop() {
    stopped_ = true;
    if (!started_) return;
    started_ = false;
    // Connected, the network thread sends the DISCONNECT and then ends by itself; without a
    // connection it may be sleeping before its next try, so it is ended at once.
    const bool sent = mosquitto_disconnect(client_) == MOSQ_ERR_SUCCESS;
    mosquitto_loop_stop(client_, !sent);
    connected_ = false;
}

void BrokerClient::OnConnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<BrokerClient*>(self);
    QMetaObject::invokeMethod(
        client,
        [client, rc] {
            if (rc == 0) {
                client->connected_ = true;
                emit client->connectedToBroker();
            } else {
                client->connected_ = false;
                emit client->refused(rc, ConnackText(rc));
            }
        },
        Qt::QueuedConnection);
}

void BrokerClient::OnDisconnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<BrokerClient*>(self);
    const QString why =
        rc == 0 ? QStringLiteral("已断开") : QString::fromUtf8(mosquitto_strerror(rc));
    QMetaObject::invokeMethod(
        client,
        [client, why] {
            const bool was = client->connected_;
            client->connected_ = false;
            if (was) emit client->disconnected(why);
        },
        Qt::QueuedConnection);
}

void BrokerClient::OnPublish(mosquitto*, void* self, int mid) {
    auto* client = static_cast<BrokerClient*>(self);
    QMetaObject::invokeMethod(
        client, [client, mid] { emit client->acknowledged(mid); }, Qt::QueuedConnection);
}
