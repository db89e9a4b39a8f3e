#pragma once

#include "LiveValues.h"
#include "RealTimeRead.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class LiveValuesHub;
class TransactionEngine;

/// How one read of a station's live values went: the values, or why there are none.
struct LiveValuesResult {
    enum class Outcome {
        Read,         ///< the whole reply came; values.came holds the points it brought
        LineLost,     ///< the port is closed or gone: nothing was sent
        NoReply,      ///< nothing came within the wait
        Exception,    ///< the recorder refused the read; exceptionCode holds its code
        NotItsReply,  ///< bytes came that are no whole reply to this read; why says how
    };
    Outcome outcome = Outcome::NoReply;
    /// Always the station, the time and the points asked; the values only on Read.
    LiveValues values;
    /// The bytes taken for the reply, for a message that shows them.
    QByteArray reply;
    int exceptionCode = 0;
    /// NotItsReply: why the bytes are no answer, in words.
    QString why;

    bool ok() const { return outcome == Outcome::Read; }
};

/// The live values that the reply to request gives, taken at time: asked points (0 to 20) are
/// asked for, and the first of them that the request asked and a whole reply holds came.
/// Anything but a whole reply to this very request brings no value.
LiveValuesResult TakeLiveValues(const RealTimeRequest& request, int asked, const QByteArray& reply,
                                const QDateTime& time);

/// The live-values operation: one real-time read of one station, published once on the hub
/// whatever came, so that every subscriber also hears a read that brought nothing.
class LiveValuesRead {
public:
    /// The computer's time, which each read is stamped with when its reply is taken.
    using ComputerClock = std::function<QDateTime()>;

    LiveValuesRead(TransactionEngine& engine, LiveValuesHub& hub, ComputerClock now = {});

    /// How many points the read takes, asked once its reply is in (the window's data-length
    /// box may change while the read waits).
    using PointsAsked = std::function<int()>;

    /// Reads request's station: the points asked (without pointsAsked, the count the request
    /// asks, at most 20). Call it from a command or a tick of the engine.
    LiveValuesResult read(const RealTimeRequest& request, const PointsAsked& pointsAsked = {});

    LiveValuesHub& hub() { return hub_; }

private:
    TransactionEngine& engine_;
    LiveValuesHub& hub_;
    ComputerClock now_;
};
