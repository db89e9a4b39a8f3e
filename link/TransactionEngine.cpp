#include "TransactionEngine.h"

#include "Clock.h"
#include "Frames.h"
#include "ReplyCheck.h"
#include "ReplyLength.h"
#include "SerialPort.h"
#include "TrafficObserver.h"
#include "TransactionWatcher.h"

#include <QtDebug>

#include <algorithm>

using ReplyLength::WithoutForeignFrames;

namespace {

/// The bytes without the whole frames of other stations at their front.
QByteArray WithoutOtherStations(const QByteArray& request, QByteArray bytes,
                                FrameCheck check) {
    while (!bytes.isEmpty() && bytes[0] != request[0]) {
        const int length = ReplyLength::ForeignFrameLength(request, bytes, check);
        if (length == 0) break;
        bytes.remove(0, length);
    }
    return bytes;
}

}  // namespace

TransactionEngine::TransactionEngine(SerialPort& port, Clock& clock)
    : port_(port), clock_(clock), kick_(clock.makeTicker()) {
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
    if (mode && mode == runningMode_) withdrawn_ = true;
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
    withdrawn_ = false;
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

bool TransactionEngine::watchedWait(int ms) {
    if (unanswered_.isEmpty() || lateSeenMs_ != kNotSeen) return wait(ms);
    const qint64 now = clock_.nowMs();
    if (!port_.peekInput().isEmpty()) {
        // Bytes already there came while no wait watched the line (the port was idle): when
        // exactly is not known.
        lateSeenMs_ = now - lastLookMs_ <= 2 ? now : kTimeUnknown;
        return wait(ms);
    }
    if (!live_) return false;
    if (ms > 0) {
        // Notes when the first late byte comes, to tell how late the recorder answers.
        const auto noteArrival = [this] {
            if (lateSeenMs_ == kNotSeen && !port_.peekInput().isEmpty())
                lateSeenMs_ = clock_.nowMs();
            return false;
        };
        ++waitDepth_;
        if (!clock_.waitFor(ms, noteArrival)) live_ = false;
        --waitDepth_;
    }
    lastLookMs_ = clock_.nowMs();
    return live_;
}

void TransactionEngine::dropStale(const QByteArray& stale) {
    const FrameCheck check = port_.frameCheck();
    if (unanswered_.isEmpty()) {
        if (observer_) observer_->discarded(stale, check);
        return;
    }
    // Bytes after a transaction without a reply of its own came after its limit.
    const qint64 lateMs = lateSeenMs_ >= 0 ? std::max<qint64>(0, lateSeenMs_ - limitEndMs_) : -1;
    if (ReplyLength::StartsWithWholeReply(unanswered_,
                                          WithoutForeignFrames(unanswered_, stale, check), check)) {
        ++lateReplies_.count;
        lateReplies_.mostMs = std::max(lateReplies_.mostMs, lateMs);
    }
    if (observer_) observer_->arrivedLate(unanswered_, stale, lateMs, check);
}

LateReplies TransactionEngine::takeLateReplies() {
    const LateReplies seen = lateReplies_;
    lateReplies_ = {};
    return seen;
}

RequestOutcome TransactionEngine::transact(const ModbusRequest& request,
                                           const TransactionSpec& spec) {
    RequestOutcome result;
    result.address = AddressOf(request);
    if (inTransaction_) {
        // Only a caller that bypassed submit() can get here; the line must stay untouched.
        qWarning("transaction refused: another one is waiting for its reply");
        return result;
    }
    const QByteArray head = HeadOf(request);
    if (head.isEmpty()) {
        // A frame whose count or byte count would not match its data is never sent.
        qWarning("transaction refused: a block of registers that is not 1 to 127 whole ones");
        return result;
    }
    if (!live_ || withdrawn_) return result;
    if (!running_) {
        // Called on its own: it is a command of its own, so clicks meanwhile queue behind it.
        runAndDrain([&] { result = transact(request, spec); });
        return result;
    }
    const bool indicator = spec.variant == TransactionSpec::Variant::Indicator;

    if (watcher_) watcher_->starting(spec);
    if (!port_.isOpen()) {
        if (watcher_) watcher_->portClosed(spec);
        return result;
    }
    inTransaction_ = true;
    if (watcher_) watcher_->onTheLine(spec);
    // On a Modbus TCP gateway the frame goes without a CRC: the line's framing guards it.
    const FrameCheck check = port_.frameCheck();
    const QByteArray frame = FrameFor(head, check);
    // Right after a transaction without a reply of its own whose late reply would pass for
    // this one's (a retry), this one waits its whole time: having taken that late reply, its
    // own may still be on the way, and must fall into the next quiet time rather than into
    // the next request.
    const bool fast =
        endOnWholeReply_ && (unanswered_.isEmpty() || !RepliesAlike(unanswered_, frame));
    // The line stays quiet after the last reply, and for the whole limit after a transaction
    // that got none of its own, so that a late reply cannot be taken for this request's.
    watchedWait(int(std::clamp<qint64>(quietUntil_ - clock_.nowMs(), 0, kMaxWaitMs)));
    if (withdrawn_) {
        // Its mode was stopped while the line was kept quiet: Stop acts at once, so the
        // frame is not sent late.
        inTransaction_ = false;
        if (watcher_) watcher_->withdrawn(spec);
        return result;
    }
    const QByteArray stale = port_.peekInput();
    if (!stale.isEmpty()) dropStale(stale);
    unanswered_.clear();
    port_.discardInput();
    port_.send(frame);  // a failed send still waits and reads, as a silent device would
    result.sent = true;
    if (observer_) observer_->sent(frame);
    if (watcher_) watcher_->sent(frame, spec);

    bool whole = false;
    const auto replyIn = [&] {
        whole = ReplyLength::StartsWithWholeReply(
            frame, WithoutForeignFrames(frame, port_.peekInput(), check), check);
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
    if (watcher_) watcher_->firstWaitOver(spec);
    if (indicator) waitForReply(spec.secondWaitMs);
    if (watcher_) watcher_->waitsOver(spec);
    if (spec.extraEventPass && live_) {
        ++waitDepth_;
        clock_.processEvents();
        --waitDepth_;
    }
    const QByteArray taken = port_.takeInput();
    // A whole frame for another station or request is never taken for this reply. When the
    // station asked sent nothing but frames of another function, those are what came, and
    // are judged as such rather than passed off as silence.
    result.reply = WithoutForeignFrames(frame, taken, check);
    if (result.reply.isEmpty()) result.reply = WithoutOtherStations(frame, taken, check);
    // The one judgement of the reply: the caller, the status and the traffic log all take it.
    result.checked = CheckReply(frame, result.reply, check);
    if (observer_) observer_->taken(frame, taken, result.checked, check);
    const bool answered = result.checked.answered();
    const qint64 takenAt = clock_.nowMs();
    const qint64 limit = qint64(spec.firstWaitMs) + (indicator ? spec.secondWaitMs : 0);
    if (answered) {
        quietUntil_ = endOnWholeReply_ ? takenAt + ReplyLength::QuietMs(port_.baudRate()) : 0;
    } else {
        quietUntil_ = takenAt + std::max<qint64>(0, limit);
        unanswered_ = frame;
        limitEndMs_ = takenAt;
        lastLookMs_ = takenAt;
        lateSeenMs_ = kNotSeen;
    }
    inTransaction_ = false;

    if (watcher_) watcher_->ended(result, spec);
    if (!indicator) watchedWait(spec.secondWaitMs);
    return result;
}
