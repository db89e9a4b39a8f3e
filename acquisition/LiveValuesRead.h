#pragma once

#include "LiveValues.h"
#include "RealTimeRead.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <QDateTime>

#include <functional>

class LiveValuesHub;
class TransactionEngine;

/// How one read of a station's live values went: the values, or why there are none.
struct LiveValuesResult {
    /// The read request and what its reply is to it: why it failed when it did.
    RequestOutcome request;
    /// Always the station, the time and the points asked; the values only when ok.
    LiveValues values;

    /// The registers asked for came (the function box may ask a write, whose echo is none).
    bool ok() const { return request.checked.kind == CheckedReply::Kind::Registers; }
};

/// The live values that a read's outcome gives, taken at time from a recorder of model: asked
/// points (0 to its points) are asked for, and the first of them that the request asked and a
/// whole reply holds came. Anything but a whole reply to this very request brings no value.
LiveValuesResult TakeLiveValues(const RealTimeRequest& request, int asked, RequestOutcome outcome,
                                const QDateTime& time, const RecorderModel& model);

/// The live-values operation: one real-time read of one station, published once on the hub
/// whatever came, so that every subscriber also hears a read that brought nothing.
class LiveValuesRead {
public:
    /// The computer's time, which each read is stamped with when its reply is taken.
    using ComputerClock = std::function<QDateTime()>;

    /// Reads a recorder of model through engine.
    LiveValuesRead(TransactionEngine& engine, LiveValuesHub& hub, const RecorderModel& model,
                   ComputerClock now = {});

    /// How many points the read takes, asked once its reply is in (the window's data-length
    /// box may change while the read waits).
    using PointsAsked = std::function<int()>;

    /// Reads request's station: the points asked (without pointsAsked, the count the request
    /// asks, at most the model's points). Call it from a command or a tick of the engine.
    LiveValuesResult read(const RealTimeRequest& request, const PointsAsked& pointsAsked = {});

    LiveValuesHub& hub() { return hub_; }

private:
    TransactionEngine& engine_;
    LiveValuesHub& hub_;
    RecorderModel model_;
    ComputerClock now_;
};
