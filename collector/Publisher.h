#pragma once

#include "LiveValues.h"
#include "Payloads.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

/// Where the collector's messages go. The collector hands over what it read and learns when
/// a message it must not lose has arrived; the kind of publisher alone decides the addresses
/// (topics), the delivery (QoS, retained), the word left for the receivers when the collector
/// goes away (the will) and the ids of its messages. An MQTT broker is BrokerClient; another
/// kind of receiver is another class behind this one.
class Publisher : public QObject {
    Q_OBJECT
public:
    /// Names a message handed over; delivered() says it once the receiver holds it.
    using MessageId = int;

    using QObject::QObject;

    /// Starts connecting and keeps reconnecting; says the collector online at every connect,
    /// and leaves word that it is offline should it vanish. False with why when the settings
    /// cannot be used at all.
    virtual bool start(QString* why) = 0;
    /// Says the collector offline when connected, sends what was handed over and ends.
    virtual void stop() = 0;
    virtual bool connected() const = 0;

    /// The newest live values of a station; one lost is replaced by the next.
    virtual void live(const QString& line, const LiveValues& values) = 0;
    /// The state of a line, kept for every receiver that comes later.
    virtual void lineState(const QString& line, const QString& state, const QString& lastError,
                           const LineCounts& counts, const QDateTime& time) = 0;
    /// A stored record, to be delivered: its id, or nothing (with why) when it was not taken.
    virtual std::optional<MessageId> record(const QString& line, std::uint8_t station,
                                            const CollectedRecord& record, QString* why) = 0;
    /// The state a point shows now (point 0: the station's communication alarm), kept for
    /// every receiver that comes later; the newest replaces what was there.
    virtual void alarmState(const QString& line, const AlarmMessage& state) = 0;
    /// A raise or a clear, to be delivered as a record is.
    virtual std::optional<MessageId> alarmEvent(const QString& line, const AlarmMessage& event,
                                                QString* why) = 0;

signals:
    void connectedToBroker();
    /// The receiver refused the login or the client for good (code is its own); no further
    /// attempt is made.
    void refused(int code, const QString& why);
    void disconnected(const QString& why);
    /// The receiver holds the message of that id.
    void delivered(MessageId id);
    /// An attempt failed (why) and the next one comes after waitMs.
    void retrying(int waitMs, const QString& why);
};
