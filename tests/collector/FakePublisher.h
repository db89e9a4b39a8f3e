/*
 * Stands in for the broker connection, with the test driving it by hand. connectNow and lose
 * switch the connection and emit the matching signal, alarm states and events are stored for
 * inspection, and deliverAll confirms the stored events.
 */
#pragma once

#include "Publisher.h"

#include <vector>

/// A publisher that keeps what it is given, connected or not as the test says, and delivers
/// when the test says.
class FakePublisher : public Publisher {
public:
    struct Sent {
        QString line;
        AlarmMessage message;
        MessageId id = 0;
    };

    bool start(QString*) override { return true; }
    // Emits no signal, unlike lose.
    void stop() override { up = false; }
    bool connected() const override { return up; }
    void live(const QString&, const LiveValues&) override {}
    void lineState(const QString&, const QString&, const QString&, const LineCounts&,
                   const QDateTime&) override {}
    std::optional<MessageId> record(const QString&, std::uint8_t, const CollectedRecord&,
                                    QString*) override {
        // Gives out an id even while disconnected and stores nothing; the ids are shared with
        // alarmEvent.
        return ++lastId;
    }
    void alarmState(const QString& line, const AlarmMessage& state) override {
        states.push_back({line, state, 0});
    }
    std::optional<MessageId> alarmEvent(const QString& line, const AlarmMessage& event,
                                        QString*) override {
        // While disconnected an event is refused: nothing is stored and no id is used up.
        if (!up) return std::nullopt;
        events.push_back({line, event, ++lastId});
        return lastId;
    }

    void connectNow() {
        up = true;
        emit connectedToBroker();
    }
    void lose() {
        up = false;
        emit disconnected(QStringLiteral("lost"));
    }
    /// Delivers every event sent so far (those sent meanwhile wait).
    void deliverAll() {
        // The ids are copied first because a slot on delivered may send another event, and growing
        // events would invalidate the loop over it.
        std::vector<MessageId> ids;
        for (const Sent& sent : events)
            ids.push_back(sent.id);
        for (MessageId id : ids)
            emit delivered(id);
    }

    bool up = false;
    MessageId lastId = 0;
    std::vector<Sent> states;
    std::vector<Sent> events;
};
