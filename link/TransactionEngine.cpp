#include "TransactionEngine.h"

#include "Clock.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "ReplyLength.h"
#include "SerialPort.h"
#include "TrafficObserver.h"

#include <QtDebug>

#include <algorithm>

namespace {

/// The bytes without the whole frames of other stations or requests at their front.
QByteArray WithoutForeignFrames(const QByteArray& request, QByteArray bytes) {
    while (const int length = ReplyLength::ForeignFrameLength(request, bytes))
        bytes.remove(0, length);
    return bytes;
}

}  // namespace

TransactionEngine::TransactionEngine(SerialPort& port, Clock& clock, LinkStatus& status)
    : port_(port), clock_(clock), status_(status), kick_(clock.makeTicker()) {
    kick_->setIntervalMs(1);
    kick_->setCallback([this] {
        kick_->stop();
        runTurns();
    });
}

TransactionEngine::~TransactionEngine() {
    kick_->stop();
}

void TransactionEngine::submit(std::function<void()> command, CommandMark mark) {
    if (!live_) return;
    if (running_) {
        queue_.push_back({std::move(command), mark});
        return;
    }
    runAndDrain(std::move(command));
}

std::vector<CommandMark> TransactionEngine::cancelQueued(
    const std::function<bool(const CommandMark&)>& which) {
    std::vector<CommandMark> cancelled;
    std::erase_if(queue_, [&](const Queued& queued) {
        if (!queued.mark.owner || !which(queued.mark)) return false;
        cancelled.push_back(queued.mark);
        return true;
    });
    return cancelled;
}

bool TransactionEngine::runIfIdle(std::function<void()> tick) {
    if (running_ || !live_) return false;
    runAndDrain(std::move(tick));
    return true;
}

bool TransactionEngine::runTick(const void* mode, std::function<void()> tick) {
    if (!live_) return false;
    if (running_) {
        if (mode != runningMode_) keepTurn(mode, std::move(tick));
        return false;
    }
    if (turns_.empty()) {
        runningMode_ = mode;
        runAndDrain(std::move(tick));
        return true;
    }
    // Turns left from before have waited longer: they go first, this tick after them.
    keepTurn(mode, std::move(tick));
    runTurns();
    return false;
}

void TransactionEngine::keepTurn(const void* mode, std::function<void()> tick) {
    for (const Turn& turn : turns_) {
        if (turn.mode == mode) return;
    }
    turns_.push_back({mode, std::move(tick)});
}

void TransactionEngine::dropTurn(const void* mode) {
    std::erase_if(turns_, [mode](const Turn& turn) { return turn.mode == mode; });
}

void TransactionEngine::runTurns() {
    if (running_ || !live_ || turns_.empty()) return;
    Turn turn = std::move(turns_.front());
    turns_.pop_front();
    runningMode_ = turn.mode;
    runAndDrain(std::move(turn.tick));
}

void TransactionEngine::runAndDrain(std::function<void()> work) {
    running_ = true;
    work();
    runningMode_ = nullptr;
    // Commands clicked meanwhile run here, one after the other, outside every wait.
    while (live_ && !queue_.empty()) {
        std::function<void()> next = std::move(queue_.front().command);
        queue_.pop_front();
        next();
    }
    queue_.clear();
    if (!live_) turns_.clear();
    running_ = false;
    // The turns of skipped ticks run from the top, one at a time: run from in here, they
    // would hold up the timer of the tick that is still on the stack, which then could
    // never keep a turn of its own.
    if (!turns_.empty()) kick_->start();
}

bool TransactionEngine::wait(int ms) {
    if (!live_) return false;
    if (ms <= 0) return true;
    ++waitDepth_;
    if (!clock_.waitMs(ms)) live_ = false;
    --waitDepth_;
    return live_;
}

TransactionResult TransactionEngine::transact(const QByteArray& head, const TransactionSpec& spec) {
    TransactionResult result;
    if (inTransaction_) {
        // Only a caller that bypassed submit() can get here; the line must stay untouched.
        qWarning("transaction refused: another one is waiting for its reply");
        return result;
    }
    if (!live_) return result;
    if (!running_) {
        // Called on its own: it is a command of its own, so clicks meanwhile queue behind it.
        runAndDrain([&] { result = transact(head, spec); });
        return result;
    }
    const bool indicator = spec.variant == TransactionSpec::Variant::Indicator;

    status_.setCommand(QString());
    if (!spec.keepState) status_.setState(QString());
    if (!port_.isOpen()) {
        if (indicator) status_.bringToFront(LinkStatus::Image::NotConnected);
        return result;
    }
    inTransaction_ = true;
    status_.bringToFront(LinkStatus::Image::Yellow);
    const bool fast = endOnWholeReply_;
    // The line stays quiet after the last reply (and longer after a failed one), so that a
    // reply cannot run into this request.
    if (fast) wait(int(std::max<qint64>(0, quietUntil_ - clock_.nowMs())));
    if (observer_) {
        const QByteArray stale = port_.peekInput();
        if (!stale.isEmpty()) observer_->discarded(stale);
    }
    port_.discardInput();
    const QByteArray frame = WithCrc(head);
    port_.send(frame);  // a failed send still waits and reads, as a silent device would
    result.sent = true;
    if (observer_) observer_->sent(frame);
    status_.setCommand(CommandHex(frame));

    bool whole = false;
    const auto replyIn = [&] {
        whole = ReplyLength::StartsWithWholeReply(frame,
                                                  WithoutForeignFrames(frame, port_.peekInput()));
        return whole || !port_.isOpen();
    };
    const auto waitForReply = [&](int ms) {
        if (!fast) return wait(ms);
        if (!live_ || whole || ms <= 0) return live_;
        ++waitDepth_;
        if (!clock_.waitFor(ms, replyIn)) live_ = false;
        --waitDepth_;
        return live_;
    };
    waitForReply(spec.firstWaitMs);
    if (indicator) {
        status_.bringToFront(LinkStatus::Image::Connected);
        waitForReply(spec.secondWaitMs);
        status_.advanceRequests();
    }
    if (spec.extraEventPass && live_) {
        ++waitDepth_;
        clock_.processEvents();
        --waitDepth_;
    }
    result.reply = port_.takeInput();
    if (observer_) observer_->taken(frame, result.reply);
    if (fast) {
        // A whole frame for another station or request is never taken for this reply.
        result.reply = WithoutForeignFrames(frame, result.reply);
        const int limit = spec.firstWaitMs + (indicator ? spec.secondWaitMs : 0);
        const bool good = ReplyLength::StartsWithWholeReply(frame, result.reply);
        quietUntil_ = clock_.nowMs() + (good ? ReplyLength::QuietMs(port_.baudRate()) : limit);
    }
    inTransaction_ = false;

    if (indicator && result.reply.size() >= 3) status_.advanceReplies();
    switch (spec.reply) {
        case TransactionSpec::Reply::Show:
            status_.setState(ShowHex(result.reply));
            break;
        case TransactionSpec::Reply::ShowIfCrcOk:
            if (HasValidCrc(result.reply)) status_.setState(ShowHex(result.reply));
            break;
        case TransactionSpec::Reply::Return:
            break;
    }
    if (!indicator) wait(spec.secondWaitMs);
    return result;
}
