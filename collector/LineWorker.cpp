#include "LineWorker.h"

#include "Clock.h"
#include "CounterOperations.h"
#include "LinePort.h"
#include "LiveValuesHub.h"
#include "LiveValuesRead.h"
#include "PortTexts.h"
#include "RealTimeRead.h"
#include "RecordDownload.h"
#include "RecordRequests.h"
#include "ReplyTexts.h"
#include "RequestTries.h"
#include "TrafficLog.h"
#include "TransactionEngine.h"
#include "Words.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LineWorker)
};

QString Said(const char* source, Words words) {
    return Say("LineWorker", source, words);
}

/// The problem in both words: the log's and the state payload's.
template <typename Text>
LineProblem Problem(const Text& text) {
    return {text(Words::User), text(Words::AsWritten)};
}

/// How long a line whose port did not open waits before it tries again.
constexpr int kReopenMs = 5000;
/// The longest single wait, so that a stop is seen at once.
constexpr int kWaitStepMs = 50;

LineProblem UnreadRecord(std::uint8_t station, int number) {
    return Problem([&](Words words) {
        return Said(QT_TRANSLATE_NOOP("LineWorker",
                                      "设备 %1 的第 %2 条记录读取三次都没有完整的回复"),
                    words)
            .arg(station)
            .arg(number);
    });
}

}  // namespace

LineWorker::LineWorker(CollectorLine line, const CollectorSettings& settings,
                       std::vector<StationStart> stations, const std::atomic<bool>& stopping,
                       LineEvents events)
    : line_(std::move(line)),
      liveIntervalMs_(settings.liveIntervalMs),
      recordIntervalS_(settings.recordIntervalS),
      maxWaiting_(settings.maxWaitingRecords),
      stopping_(stopping),
      events_(std::move(events)) {
    for (StationStart& start : stations) {
        const RecordPosition next = start.next;
        std::optional<Record> lastRecord = start.lastRecord;
        stations_.push_back({std::move(start), next, std::move(lastRecord)});
    }
}

LineWorker::~LineWorker() = default;

void LineWorker::say(const QString& text) {
    if (events_.log) events_.log(Texts::tr("线路 %1：%2").arg(line_.name, text));
}

void LineWorker::report(const QString& state, const LineProblem& problem) {
    const QString& error = problem.asWritten;
    const bool changed = state != state_ || error != lastError_;
    state_ = state;
    if (!error.isEmpty()) lastError_ = error;
    if (changed && !error.isEmpty()) say(problem.said);
    LineCounts counts;
    if (traffic_) {
        const TrafficCounts& c = traffic_->counts();
        counts = {c.requests, c.good, c.timeouts, c.crcErrors};
    }
    if (events_.state) events_.state(state_, lastError_, counts);
}

void LineWorker::run() {
    const std::unique_ptr<SerialPort> port = MakeLinePort(line_.device, line_.baud);
    EventLoopClock clock;
    run(*port, clock);
}

void LineWorker::run(SerialPort& port, Clock& clock) {
    TransactionEngine engine(port, clock);
    engine.setEndOnWholeReply(line_.replyComplete);
    // Only the counts: a service that runs for months keeps no list of frames.
    TrafficLog traffic;
    traffic.setPaused(true);
    engine.setObserver(&traffic);
    traffic_ = &traffic;
    // Every read of the line is published once, here on the line's thread; the collector hears
    // it on its own.
    LiveValuesHub hub;
    hub.subscribe([this](const LiveValues& values) {
        if (events_.live) events_.live(values);
    });
    hub_ = &hub;
    while (!stopping_) {
        if (!port.isOpen()) {
            if (!port.open()) {
                const PortProblem why = port.openError();
                report(QStringLiteral("closed"),
                       Problem([&](Words words) { return PortProblemText(why, words); }));
                waitUntil(engine, clock.nowMs() + kReopenMs);
                continue;
            }
            port.discardInput();
            say(Texts::tr("%1 已打开").arg(line_.device));
            // What went wrong before the line reopened is no longer the line's state.
            lastError_.clear();
            // Whatever happened to the recorders while the line was away, the last record
            // read tells whether they were cleared.
            for (Station& station : stations_)
                station.checkDue = true;
            report(QStringLiteral("open"));
        }
        engine.submit([&] { work(engine); });
        if (!engine.live()) break;
    }
    if (port.isOpen()) port.close();
    report(QStringLiteral("stopped"));
    traffic_ = nullptr;
    hub_ = nullptr;
}

bool LineWorker::waitUntil(TransactionEngine& engine, qint64 ms) {
    Clock& clock = engine.clock();
    while (!stopping_) {
        const qint64 left = ms - clock.nowMs();
        if (left <= 0) return true;
        if (!engine.pause(int(std::min<qint64>(left, kWaitStepMs)))) return false;
    }
    return false;
}

bool LineWorker::liveDue(TransactionEngine& engine) const {
    return engine.clock().nowMs() >= nextLiveMs_;
}

void LineWorker::work(TransactionEngine& engine) {
    SerialPort& port = engine.port();
    nextLiveMs_ = engine.clock().nowMs();
    nextDownloadMs_ = nextLiveMs_;
    while (!stopping_ && port.isOpen() && engine.live()) {
        liveRound(engine);
        if (recordIntervalS_ > 0 && engine.clock().nowMs() >= nextDownloadMs_) {
            nextDownloadMs_ = engine.clock().nowMs() + qint64(recordIntervalS_) * 1000;
            downloadRound(engine);
        }
        report(port.isOpen() ? QStringLiteral("open") : QStringLiteral("closed"));
        waitUntil(engine, nextLiveMs_);
    }
    if (!port.isOpen() && !stopping_)
        report(QStringLiteral("closed"), Problem([&](Words words) {
                   return Said(QT_TRANSLATE_NOOP("LineWorker", "%1 已断开，%2 秒后再打开"), words)
                       .arg(line_.device, QString::number(kReopenMs / 1000));
               }));
}

void LineWorker::liveRound(TransactionEngine& engine) {
    // The quiet after a record that did not come is the download's, not the round's.
    const qint64 started = std::max(engine.clock().nowMs(), downloadQuietUntilMs_);
    // When the round could start at the earliest: due, and the download's last turn over.
    const qint64 allowed = std::min(std::max(nextLiveMs_, downloadTurnUntilMs_), started);
    // The next round keeps its place on the interval, whatever this one took.
    nextLiveMs_ += liveIntervalMs_;
    nextLiveMs_ = std::max(nextLiveMs_, started);
    bool quietLeft = false;
    for (Station& station : stations_) {
        if (stopping_ || !engine.port().isOpen()) return;
        const std::uint8_t address = station.start.station;
        const RealTimeRequest request{address, FunctionCode::kReadHoldingRegisters,
                                      std::uint8_t(line_.model.liveValues),
                                      std::uint8_t(line_.model.points), 0};
        const LiveValuesResult read = LiveValuesRead(engine, *hub_, line_.model).read(request);
        if (!read.request.sent) return;
        quietLeft = !read.request.checked.answered();
        if (!read.ok())
            report(state_, Problem([&](Words words) {
                       return read.request.reply.isEmpty()
                                  ? Said(
                                        QT_TRANSLATE_NOOP("LineWorker", "设备 %1 没有应答实时读取"),
                                        words)
                                        .arg(address)
                                  : Said(QT_TRANSLATE_NOOP("LineWorker",
                                                           "设备 %1 的实时值回复已舍弃：%2"),
                                         words)
                                        .arg(QString::number(address),
                                             ReasonText(read.request, words));
                   }));
    }
    // On a line the live reads fill (the fixed waits, a station that does not answer) the
    // download then keeps the line as long as the round took, with the quiet the round's
    // last read leaves for the next request, so that records still come in. Counted from when
    // the round could start: a round the download held up does not hold it up in turn.
    const TransactionSpec spec = RealTimeSpec();
    const qint64 ended =
        engine.clock().nowMs() + (quietLeft ? spec.firstWaitMs + spec.secondWaitMs : 0);
    downloadTurnUntilMs_ = allowed + 2 * (ended - started);
}

void LineWorker::yieldToLive(TransactionEngine& engine) {
    if (liveDue(engine) && engine.clock().nowMs() >= downloadTurnUntilMs_) liveRound(engine);
}

std::optional<int> LineWorker::readCount(TransactionEngine& engine, std::uint8_t station) {
    // Each try first lets the live reads that fell due go ahead; one without a reply keeps
    // the download off the line for its limit, so a late reply cannot meet the next read.
    const Tried tried = AskUpTo(
        engine, RecordDownload::kTries,
        [&] {
            yieldToLive(engine);
            if (stopping_) return RequestOutcome{};
            RequestOutcome count = ReadRecordCount(engine, station).request;
            if (count.sent && !count.checked.answered())
                downloadQuietUntilMs_ =
                    engine.clock().nowMs() + RecordRequests::ReadCountSpec().firstWaitMs;
            return count;
        },
        [](const RequestOutcome& outcome) { return outcome.ok(); });
    if (!tried.taken()) return std::nullopt;
    return int(RegistersOf(tried.last).values.at(0));
}

RecordRead LineWorker::readRecord(TransactionEngine& engine, std::uint8_t station, int number) {
    RecordRead read;
    read.outcome = RecordRead::Outcome::Failed;
    for (int attempt = 1; attempt <= RecordDownload::kTries; ++attempt) {
        // A late recorder takes a whole limit and its quiet each try: the live reads due
        // meanwhile go between the tries rather than after all three.
        yieldToLive(engine);
        if (stopping_ || !engine.port().isOpen()) {
            read.outcome = RecordRead::Outcome::LineLost;
            return read;
        }
        // With its flag down ReadRecord makes one try; the tries are counted here.
        const bool oneTry = false;
        read = ReadRecord(engine, {station, line_.model.points}, number, &oneTry);
        read.tries = attempt;
        if (read.outcome != RecordRead::Outcome::Failed) return read;
        downloadQuietUntilMs_ = engine.clock().nowMs() + RecordRequests::RecordSpec().firstWaitMs;
    }
    return read;
}

void LineWorker::downloadRound(TransactionEngine& engine) {
    for (Station& station : stations_) {
        if (stopping_ || !engine.port().isOpen()) return;
        if (!download(engine, station)) return;
    }
}

bool LineWorker::download(TransactionEngine& engine, Station& station) {
    const std::uint8_t address = station.start.station;
    const std::optional<int> counted = readCount(engine, address);
    if (!counted) {
        // Away long enough to be cleared and refilled: the next round that hears it checks.
        station.checkDue = true;
        if (!stopping_)
            report(state_, Problem([&](Words words) {
                       return Said(
                                  QT_TRANSLATE_NOOP("LineWorker", "设备 %1 三次都没有回复记录条数"),
                                  words)
                           .arg(address);
                   }));
        return engine.port().isOpen();
    }
    const int count = std::min(*counted, line_.model.maxRecords());
    if (count < station.next.number - 1)
        startNewSeries(station, Texts::tr("的记录条数从 %1 降到 %2", "why a series ends")
                                    .arg(station.next.number - 1)
                                    .arg(count));
    // A clear while the collector was away (or between two rounds) followed by at least as
    // many records as it had read leaves the count as high or higher: only the last record
    // read tells. It is read again before every round that has new records, since a clear by
    // hand can come at any time, and after the line (re)opened or the station was away, since
    // then the same count can hide one; each costs one transaction.
    bool checked = false;
    if (station.checkDue && station.next.number > count) {
        const Check check = checkLastRecord(engine, station);
        if (check == Check::LineLost) return false;
        if (check == Check::Unread) return true;
        checked = true;
    }
    std::vector<CollectedRecord> batch;
    const auto handOver = [&] {
        if (batch.empty()) return;
        // Counted before the collector hears of them, so the bound holds meanwhile.
        station.start.waiting->fetch_add(int(batch.size()));
        if (events_.records) events_.records(address, std::move(batch));
        batch.clear();
    };
    while (station.next.number <= count && !stopping_) {
        const int waiting = station.start.waiting->load() + int(batch.size());
        if (waiting >= maxWaiting_) {
            if (!station.fullSaid)
                say(Texts::tr("设备 %1 已有 %2 条记录等待发送（上限）：其余的先留在记录仪里")
                        .arg(address)
                        .arg(waiting));
            station.fullSaid = true;
            break;
        }
        station.fullSaid = false;
        if (!checked) {
            checked = true;
            const Check check = checkLastRecord(engine, station);
            if (check == Check::LineLost) return false;
            if (check == Check::Unread) break;
            if (check == Check::Cleared) continue;
        }
        const int number = station.next.number;
        const RecordRead read = readRecord(engine, address, number);
        if (read.outcome == RecordRead::Outcome::LineLost) {
            handOver();
            return false;
        }
        if (read.outcome == RecordRead::Outcome::Failed) {
            // Never skipped: the next round asks for it again.
            report(state_, UnreadRecord(address, number));
            break;
        }
        batch.push_back({station.next.series, read.record});
        station.lastRecord = read.record;
        ++station.next.number;
        // What was read goes out before the live reads take the line, and in batches on disk.
        if (int(batch.size()) >= kBatch || liveDue(engine)) handOver();
    }
    handOver();
    return true;
}

LineWorker::Check LineWorker::checkLastRecord(TransactionEngine& engine, Station& station) {
    const int number = station.next.number - 1;
    // Nothing to compare: the first record, or a state folder from before the data was kept.
    if (number < 1 || !station.lastRecord) {
        station.checkDue = false;
        return Check::Same;
    }
    const std::uint8_t address = station.start.station;
    const RecordRead read = readRecord(engine, address, number);
    if (read.outcome == RecordRead::Outcome::LineLost) return Check::LineLost;
    if (read.outcome == RecordRead::Outcome::Failed) {
        // Unread is not cleared: the next round asks again before it reads on.
        report(state_, UnreadRecord(address, number));
        return Check::Unread;
    }
    station.checkDue = false;
    if (read.record == *station.lastRecord) return Check::Same;
    startNewSeries(station,
                   Texts::tr("的第 %1 条记录与上次读到的不同", "why a series ends").arg(number));
    return Check::Cleared;
}

void LineWorker::startNewSeries(Station& station, const QString& why) {
    say(Texts::tr("设备 %1 %2：记录已被清除，从第 1 条重新开始（第 %3 轮）")
            .arg(station.start.station)
            .arg(why)
            .arg(station.next.series + 1));
    station.next = {station.next.series + 1, 1};
    station.lastRecord.reset();
}
