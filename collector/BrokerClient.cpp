/*
 * Publishes the collector's messages to an MQTT broker. start() prepares the client and launches a
 * thread that alone runs the library's loop, connects, and retries after growing or fixed waits
 * from backoff_. Outcomes return to this object's own thread as queued calls, which change
 * connected_ and emit the signals. The publishing methods only build topic and payload and hand
 * them to publish(); stop() lets the thread say goodbye and joins it.
 */
#include "BrokerClient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMetaObject>

#include <mosquitto.h>

#include <cerrno>
#include <cstring>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(BrokerClient)
};

/// The longest the network thread sleeps in the library, so that a stop is seen at once.
constexpr int kLoopMs = 100;
/// How long a stop waits for the last messages and the DISCONNECT to go out.
constexpr auto kCloseWait = std::chrono::milliseconds(1000);

/// libmosquitto wants its init once a process, before any client.
void InitLibrary() {
    // A static local is initialised once, even when several threads arrive together, so further
    // clients do not repeat the library's init.
    static const int once = [] { return mosquitto_lib_init(); }();
    (void)once;
}

/// A CONNACK code after which trying again cannot help.
bool ForGood(int rc) {
    // 3 is "server unavailable": a broker that is starting, or a cluster without its nodes.
    return rc != 0 && rc != 3;
}

QString ConnackText(int rc) {
    switch (rc) {
        case 1:
            return Texts::tr("代理服务器不支持这个 MQTT 版本");
        case 2:
            return Texts::tr("代理服务器不接受这个客户端标识");
        case 3:
            return Texts::tr("代理服务器暂时不可用");
        case 4:
            return Texts::tr("用户名或密码不对");
        case 5:
            return Texts::tr("用户名或密码不对，或这个用户没有权限");
        default:
            return QString::fromUtf8(mosquitto_connack_string(rc));
    }
}

/// A library error in words; the system's own reason where the library says only "errno".
QString ErrorText(int rc) {
    // errno may hold something old, which is why networkLoop clears it before the library calls
    // whose result ends up here.
    if (rc == MOSQ_ERR_ERRNO && errno != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

}  // namespace

BrokerClient::BrokerClient(BrokerSettings settings, QString password, QString topicPrefix,
                           QObject* parent, int attemptLimitMs)
    : Publisher(parent),
      settings_(std::move(settings)),
      password_(std::move(password)),
      prefix_(std::move(topicPrefix)),
      attemptLimitMs_(attemptLimitMs) {
    InitLibrary();
}

BrokerClient::~BrokerClient() {
    // The thread uses client_ until it ends, so it has to be joined before the client is
    // destroyed.
    stop();
    if (client_) mosquitto_destroy(client_);
}

bool BrokerClient::start(QString* why) {
    const BrokerSettings& settings = settings_;
    // A clean session: what must arrive is kept by the collector itself, not by the broker.
    client_ = mosquitto_new(settings.clientId.toUtf8().constData(), true, this);
    if (!client_) {
        *why = Texts::tr("MQTT 客户端不能建立");
        return false;
    }
    mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    // The network runs on the thread below: a publish only queues its message and wakes it.
    mosquitto_threaded_set(client_, true);
    mosquitto_connect_callback_set(client_, &BrokerClient::OnConnect);
    mosquitto_publish_callback_set(client_, &BrokerClient::OnPublish);
    // The broker says the collector offline when it goes away without a word.
    const QByteArray will = (prefix_ + QStringLiteral("/state")).toUtf8();
    const QByteArray offline = Payloads::Presence(false, QDateTime());
    // The will travels in the CONNECT packet and so must be set before the first attempt. It is
    // retained on the same topic as the online message, which it replaces when the link breaks.
    mosquitto_will_set(client_, will.constData(), int(offline.size()), offline.constData(), 1,
                       true);
    if (!settings.user.isEmpty()) {
        mosquitto_username_pw_set(client_, settings.user.toUtf8().constData(),
                                  password_.isEmpty() ? nullptr : password_.toUtf8().constData());
    }
    // The library keeps its own copy; this one is not needed any more.
    password_.fill(QChar(0));
    password_.clear();
    if (settings.tls) {
        // The null arguments stand for no folder of certificates, no client certificate, no key
        // and no passphrase callback: only the broker proves who it is by certificate.
        const int rc = mosquitto_tls_set(client_, QFile::encodeName(settings.caFile).constData(),
                                         nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            *why = Texts::tr("CA 证书文件“%1”不能用：%2")
                       .arg(settings.caFile, QString::fromUtf8(mosquitto_strerror(rc)));
            return false;
        }
    }
    // These members are filled before the thread starts, because networkLoop reads them without a
    // lock.
    host_ = settings.host.toUtf8();
    port_ = settings.port;
    keepAliveS_ = settings.keepAliveS;
    // Due at once, so that the first attempt does not wait.
    nextAttempt_ = Clock::now();
    thread_ = std::thread([this] { networkLoop(); });
    return true;
}

std::optional<int> BrokerClient::publish(const QString& tail, const QByteArray& payload, int qos,
                                         bool retain, QString* why) {
    if (!client_) return std::nullopt;
    // The library fills in the message id; OnPublish later brings the same id back through
    // delivered(), which lets a caller match the two.
    int mid = 0;
    const QByteArray topic = (prefix_ + QLatin1Char('/') + tail).toUtf8();
    const int rc = mosquitto_publish(client_, &mid, topic.constData(), int(payload.size()),
                                     payload.constData(), qos, retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        if (why) *why = QString::fromUtf8(mosquitto_strerror(rc));
        return std::nullopt;
    }
    return mid;
}

QString BrokerClient::StationTopic(const QString& line, std::uint8_t station, const QString& tail) {
    // With the prefix "plant" that publish() adds, line "a", station 3 and tail "live" give the
    // topic "plant/a/3/live".
    return QStringLiteral("%1/%2/%3").arg(line, QString::number(station), tail);
}

void BrokerClient::live(const QString& line, const LiveValues& values) {
    // QoS 0 is enough because the next reading replaces a lost one; retained, so that a new
    // subscriber sees the latest values at once.
    publish(StationTopic(line, values.station, QStringLiteral("live")),
            Payloads::Live(line, values), 0, true);
}

void BrokerClient::lineState(const QString& line, const QString& state, const QString& lastError,
                             const LineCounts& counts, const QDateTime& time) {
    publish(line + QStringLiteral("/state"),
            Payloads::LineState(line, state, lastError, counts, time), 0, true);
}

std::optional<Publisher::MessageId> BrokerClient::record(const QString& line, std::uint8_t station,
                                                         const CollectedRecord& record,
                                                         QString* why) {
    // QoS 1 without retain: each record counts and must be acknowledged, but a new subscriber
    // should not take an old one for news.
    return publish(StationTopic(line, station, QStringLiteral("record")),
                   Payloads::Record(line, station, record), 1, false, why);
}

void BrokerClient::alarmState(const QString& line, const AlarmMessage& state) {
    // One retained topic for each point keeps its current alarm state at the broker; alarmEvent
    // below sends the same kind of payload unretained, as a passing event.
    publish(StationTopic(line, state.station, QStringLiteral("alarm/%1").arg(state.point)),
            Payloads::Alarm(line, state), 1, true);
}

std::optional<Publisher::MessageId> BrokerClient::alarmEvent(const QString& line,
                                                             const AlarmMessage& event,
                                                             QString* why) {
    return publish(StationTopic(line, event.station, QStringLiteral("alarms")),
                   Payloads::Alarm(line, event), 1, false, why);
}

void BrokerClient::stop() {
    // Makes a second call harmless, as well as one where no thread was started; the destructor
    // relies on this.
    if (!thread_.joinable()) return;
    // Must come before stopping_ is set, so that the message is queued when the thread closes the
    // link. After a proper DISCONNECT the broker drops the will, so the offline state has to be
    // sent here.
    if (connected_)
        publish(QStringLiteral("state"), Payloads::Presence(false, QDateTime::currentDateTime()), 1,
                true);
    {
        // Setting the flag under the mutex keeps the notification from falling between a waiter's
        // test of stopping_ and its going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    connected_ = false;
}

bool BrokerClient::sleepUntil(Clock::time_point when) {
    std::unique_lock lock(mutex_);
    // True when the time has come, false when a stop ended the wait early.
    return !wake_.wait_until(lock, when, [this] { return stopping_.load(); });
}

void BrokerClient::networkLoop() {
    while (!stopping_) {
        // After a final refusal there are no more attempts; the thread just sleeps until stop()
        // wakes it.
        if (link_ == Link::GivenUp) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load(); });
            break;
        }
        if (link_ == Link::Idle) {
            if (!sleepUntil(nextAttempt_)) break;
            // -1 means no answer yet; an answer of the previous attempt must not be taken for one
            // to this attempt.
            connack_ = -1;
            errno = 0;
            // Connecting without waiting: a refusal comes back at once or from the loop.
            const int rc = mosquitto_connect_async(client_, host_.constData(), port_, keepAliveS_);
            if (rc != MOSQ_ERR_SUCCESS) {
                failed(ErrorText(rc));
                continue;
            }
            link_ = Link::Attempting;
            attemptStarted_ = Clock::now();
        }
        errno = 0;
        const int rc = mosquitto_loop(client_, kLoopMs, 1);
        // OnConnect has run inside the loop call above. Its code is looked at before rc, because a
        // refusal may also end the connection, and the broker's own reason says more than the
        // library's error.
        if (connack_ >= 0) {
            const int code = connack_;
            connack_ = -1;
            if (code == 0) {
                link_ = Link::Up;
                backoff_.reset();
                // connected_ and the signals belong to the object's thread, so the work is queued
                // there. The retained online message overwrites the offline one left by a will or
                // an earlier stop.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        connected_ = true;
                        publish(QStringLiteral("state"),
                                Payloads::Presence(true, QDateTime::currentDateTime()), 1, true);
                        emit connectedToBroker();
                    },
                    Qt::QueuedConnection);
            } else if (ForGood(code)) {
                link_ = Link::GivenUp;
                QMetaObject::invokeMethod(
                    this, [this, code] { emit refused(code, ConnackText(code)); },
                    Qt::QueuedConnection);
                continue;
            } else {
                failed(ConnackText(code));
                continue;
            }
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            failed(ErrorText(rc));
            continue;
        }
        // Catches a broker that accepts the connection but never answers. failed() sets the link
        // to Idle, so the next round waits out the backoff and connects anew.
        if (link_ == Link::Attempting &&
            Clock::now() - attemptStarted_ >= std::chrono::milliseconds(attemptLimitMs_))
            failed(Texts::tr("%1 秒内没有回应").arg(attemptLimitMs_ / 1000.0));
    }
    // Only an established link has anything to say goodbye to; in the other states the thread
    // simply ends.
    if (link_ == Link::Up) closeCleanly();
}

void BrokerClient::failed(const QString& why) {
    // disconnected is reported only for a link that was up, and is queued ahead of retrying; an
    // attempt that failed brings retrying alone.
    if (link_ == Link::Up) {
        QMetaObject::invokeMethod(
            this,
            [this, why] {
                connected_ = false;
                emit disconnected(why);
            },
            Qt::QueuedConnection);
    }
    link_ = Link::Idle;
    const int waitMs = backoff_.next();
    nextAttempt_ = Clock::now() + std::chrono::milliseconds(waitMs);
    QMetaObject::invokeMethod(
        this, [this, waitMs, why] { emit retrying(waitMs, why); }, Qt::QueuedConnection);
}

void BrokerClient::closeCleanly() {
    // What was handed over goes out first, then the DISCONNECT, after which the library closes
    // the socket and the loop says so.
    if (mosquitto_disconnect(client_) != MOSQ_ERR_SUCCESS) return;
    // The loop normally ends by an error once the socket is closed. A broker that does not take
    // the data holds the stop for about a second, plus at most one loop call of kLoopMs.
    const Clock::time_point until = Clock::now() + kCloseWait;
    while (Clock::now() < until && mosquitto_loop(client_, kLoopMs, 1) == MOSQ_ERR_SUCCESS) {
    }
}

void BrokerClient::OnConnect(mosquitto*, void* self, int rc) {
    // On the network thread, inside its loop.
    static_cast<BrokerClient*>(self)->connack_ = rc;
}

void BrokerClient::OnPublish(mosquitto*, void* self, int mid) {
    auto* client = static_cast<BrokerClient*>(self);
    // For QoS 1 this comes with the broker's acknowledgement, for QoS 0 once the message is sent.
    // With client as the context, calls still queued when the object is destroyed are dropped.
    QMetaObject::invokeMethod(
        client, [client, mid] { emit client->delivered(mid); }, Qt::QueuedConnection);
}
