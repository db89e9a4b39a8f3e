#pragma once

#include "LateReplies.h"
#include "ModbusRequests.h"
#include "RequestOutcome.h"

#include <QByteArray>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Clock;
class Ticker;
class TrafficObserver;
class TransactionWatcher;
class SerialPort;

/// How one transaction runs: the variant and its waits, and what the caller wants the status
/// to show of it. The engine reads the waits; the rest is for its watcher (the status panel's
/// presenter), which shows the images, the counters and txtState by it.
struct TransactionSpec {
    enum class Variant {
        Plain,     ///< one wait before the reply is taken; shown as ImgYellow, no counters
        Indicator  ///< two waits around the connected moment; the status images and counters
    };
    enum class Reply {
        Show,          ///< txtState shows the reply.
        ShowIfIntact,  ///< txtState shows it only when its guard (its CRC) holds, else keeps
                       ///< its text.
        Return         ///< The caller decides what txtState shows.
    };

    Variant variant = Variant::Plain;
    /// Plain: the wait before the reply is taken. Indicator: the wait before imgConnected.
    int firstWaitMs = 200;
    /// Plain: a further wait after the reply is shown. Indicator: the wait after
    /// imgConnected, before the reply is taken.
    int secondWaitMs = 0;
    /// Leave txtState as it is when the transaction starts.
    bool keepState = false;
    Reply reply = Reply::Show;
    /// One more pass of window events after the wait.
    bool extraEventPass = false;

    static TransactionSpec plain(int waitMs) { return {Variant::Plain, waitMs}; }
    static TransactionSpec indicator(int firstMs, int secondMs) {
        return {Variant::Indicator, firstMs, secondMs};
    }
};

/// Names a command while it waits in the queue, so that its owner can cancel it before it
/// runs: who queued it, and what it is to them. A command without an owner is never cancelled.
struct CommandMark {
    const void* owner = nullptr;
    int kind = 0;
    bool operator==(const CommandMark&) const = default;
};

/// The one owner of the serial port. Every request is a transaction run here, and the
/// engine guarantees that two transactions never interleave on the line.
///
/// Work reaches it in units that may hold several transactions: a command (a button) is
/// run at once when the port is free and otherwise queued, in the order of the clicks; a
/// polling tick that falls due while the port is busy is skipped, its mode keeping one turn
/// for when the port frees (never a burst). Waits keep the window
/// live, so commands and ticks may arrive from inside a running one; they never block.
///
/// A reply is credited only to the request it answers: after a transaction that got no
/// whole reply of its own (an exception counts as one), the line stays quiet for that
/// transaction's whole limit before the next request goes out, and what arrives meanwhile is
/// dropped as a late reply. This holds with the fixed waits and with the reply-complete option.
class TransactionEngine {
public:
    TransactionEngine(SerialPort& port, Clock& clock);
    ~TransactionEngine();
    TransactionEngine(const TransactionEngine&) = delete;
    TransactionEngine& operator=(const TransactionEngine&) = delete;

    /// Runs the command now if the port is free, else after the work before it.
    void submit(std::function<void()> command, CommandMark mark = {});
    /// Takes the waiting commands whose mark has an owner and satisfies which out of the
    /// queue, so that they never run; returns their marks in the order they were queued. A
    /// command that has started is not touched.
    std::vector<CommandMark> cancelQueued(const std::function<bool(const CommandMark&)>& which);
    /// Runs a polling tick now if the port is free; returns false (and drops it) if not.
    bool runIfIdle(std::function<void()> tick);
    /// A tick of one polling mode (mode names it, the same for all its ticks). Runs now if
    /// the port is free. If not, the tick is skipped but the mode keeps one turn, however
    /// many ticks it misses; when the port frees, the waiting turns run one per mode, the one
    /// that waited longest first. A tick of a mode that is running now is dropped. Returns
    /// whether the tick ran now.
    bool runTick(const void* mode, std::function<void()> tick);
    /// Forgets the turn a mode keeps (its Stop acts at once). A tick of that mode running now
    /// sends nothing more: a frame still waiting for the line to be quiet never goes out.
    void dropTurn(const void* mode);
    /// True while the running tick's mode was stopped under it; its transactions send nothing.
    bool withdrawn() const { return withdrawn_; }
    /// The modes keeping a turn, the one that waited longest first.
    int waitingTurns() const { return static_cast<int>(turns_.size()); }
    /// True while a command or tick is running.
    bool busy() const { return running_; }
    /// Commands waiting for the port.
    int queued() const { return static_cast<int>(queue_.size()); }
    /// True while a transaction or a command's pause is waiting: whatever runs now runs
    /// inside that wait, and a modal loop started here would hold the wait up.
    bool waiting() const { return waitDepth_ > 0; }

    /// A command's own pause between its transactions; the window stays live.
    bool pause(int ms) { return wait(ms); }

    /// One request and reply through the cycle, the reply checked against the request once,
    /// here (CheckReply, after the whole frames of other stations at its front). Called from a
    /// command or a tick it is part of that; called on its own it is a command of its own. A
    /// transaction that would start inside another one's wait, or a request that is no frame
    /// (a block of registers that is not 1 to 127 whole ones), is refused without touching the
    /// port.
    RequestOutcome transact(const ModbusRequest& request, const TransactionSpec& spec);

    SerialPort& port() { return port_; }
    Clock& clock() { return clock_; }

    /// Off unless the user turns it on: a transaction then ends as soon as a whole reply is
    /// in (its length by the function code and byte count, an exception's five bytes, a good
    /// CRC), and its fixed wait becomes the time limit. The line stays quiet for 3.5
    /// characters after a reply, and for the whole limit after a transaction that got none,
    /// so that a late reply cannot run into the next one; a whole frame for another station
    /// or request is never taken for the reply. Pauses after the reply stay as they are.
    /// (With the fixed waits the line is kept quiet only after a transaction without a reply.)
    /// The transaction right after one without a reply, whose late reply would pass for its
    /// own (a retry), runs its whole wait.
    void setEndOnWholeReply(bool on) { endOnWholeReply_ = on; }
    bool endOnWholeReply() const { return endOnWholeReply_; }

    /// The late replies dropped since the last call, and how late the latest was.
    LateReplies takeLateReplies();

    /// Every frame and every byte taken goes to the observer as well; nullptr for none.
    void setObserver(TrafficObserver* observer) { observer_ = observer; }
    /// Each transaction's steps go to the watcher (what the window shows of the link); nullptr
    /// for none.
    void setWatcher(TransactionWatcher* watcher) { watcher_ = watcher; }

    /// False once a wait was cut short because the program is ending; from then on nothing
    /// more is sent and queued commands are dropped.
    bool live() const { return live_; }

private:
    void runAndDrain(std::function<void()> work);
    void keepTurn(const void* mode, std::function<void()> tick);
    void runTurns();
    bool wait(int ms);
    /// A wait that notes when the first byte arrives after a transaction without a reply.
    bool watchedWait(int ms);
    void dropStale(const QByteArray& stale);

    /// The longest quiet a transaction can ask for; longer limits are cut to it.
    static constexpr qint64 kMaxWaitMs = 3600 * 1000;

    SerialPort& port_;
    Clock& clock_;
    struct Turn {
        const void* mode;
        std::function<void()> tick;
    };

    struct Queued {
        std::function<void()> command;
        CommandMark mark;
    };

    std::deque<Queued> queue_;
    std::deque<Turn> turns_;
    const void* runningMode_ = nullptr;
    bool withdrawn_ = false;
    std::unique_ptr<Ticker> kick_;
    bool running_ = false;
    bool inTransaction_ = false;
    bool live_ = true;
    bool endOnWholeReply_ = false;
    TrafficObserver* observer_ = nullptr;
    TransactionWatcher* watcher_ = nullptr;
    qint64 quietUntil_ = 0;
    /// The last transaction's frame while it has no reply of its own; empty otherwise.
    QByteArray unanswered_;
    qint64 limitEndMs_ = 0;
    /// When a wait last watched the line for late bytes.
    qint64 lastLookMs_ = 0;
    /// When the first late byte was seen: kNotSeen, kTimeUnknown, or the time.
    qint64 lateSeenMs_ = kNotSeen;
    static constexpr qint64 kNotSeen = -1;
    static constexpr qint64 kTimeUnknown = -2;
    LateReplies lateReplies_;
    int waitDepth_ = 0;
};
