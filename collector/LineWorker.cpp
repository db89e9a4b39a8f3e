#include "LineWorker.h"

#include "Clock.h"
#include "CounterOperations.h"
#include "LinePort.h"
#include "LiveValuesHub.h"
#include "LiveValuesRead.h"
#include "RecordDownload.h"
#include "RecordLayout.h"
#include "ReplyTexts.h"
#include "RequestTries.h"
#include "TrafficLog.h"
#include "TransactionEngine.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace {

/// How long a line whose port did not open waits before it tries again.
constexpr int kReopenMs = 5000;
/// The longest single wait, so that a stop is seen at once.
constexpr int kWaitStepMs = 50;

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
        QString lastPiece = start.lastPiece;
        stations_.push_back({std::move(start), next, std::move(lastPiece)});
    }
}

LineWorker::~LineWorker() = default;

void LineWorker::say(const QString& text) {
    if (events_.log) events_.log(QStringLiteral("线路 %1：%2").arg(line_.name, text));
}

void LineWorker::report(const QString& state, const QString& error) {
    const bool changed = state != state_ || error != lastError_;
    state_ = state;
    if (!error.isEmpty()) lastError_ = error;
    if (changed && !error.isEmpty()) say(error);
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
    TransactionEngine engine(*port, clock);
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
    // Seen inside the waits, so a record's further tries stop with the line.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] { keepTrying_ = !stopping_; });
    watch.start(kWaitStepMs);
    while (!stopping_) {
        if (!port->isOpen()) {
            if (!port->open()) {
                report(QStringLiteral("closed"), port->openError());
                waitUntil(engine, clock.nowMs() + kReopenMs);
                continue;
            }
            port->discardInput();
            say(QStringLiteral("%1 已打开").arg(line_.device));
            report(QStringLiteral("open"), QString());
        }
        engine.submit([&] { work(engine, traffic); });
        if (!engine.live()) break;
    }
    if (port->isOpen()) port->close();
    report(QStringLiteral("stopped"), QString());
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

void LineWorker::work(TransactionEngine& engine, TrafficLog&) {
    SerialPort& port = engine.port();
    nextLiveMs_ = engine.clock().nowMs();
    nextDownloadMs_ = nextLiveMs_;
    while (!stopping_ && port.isOpen() && engine.live()) {
        liveRound(engine);
        if (recordIntervalS_ > 0 && engine.clock().nowMs() >= nextDownloadMs_) {
            nextDownloadMs_ = engine.clock().nowMs() + qint64(recordIntervalS_) * 1000;
            downloadRound(engine);
        }
        report(port.isOpen() ? QStringLiteral("open") : QStringLiteral("closed"), QString());
        waitUntil(engine, nextLiveMs_);
    }
    if (!port.isOpen() && !stopping_)
        report(QStringLiteral("closed"), QStringLiteral("%1 已断开，%2 秒后再打开")
                                             .arg(line_.device, QString::number(kReopenMs / 1000)));
}

void LineWorker::liveRound(TransactionEngine& engine) {
    // The next round keeps its place on the interval, whatever this one took.
    nextLiveMs_ += liveIntervalMs_;
    nextLiveMs_ = std::max(nextLiveMs_, engine.clock().nowMs());
    for (Station& station : stations_) {
        if (stopping_ || !engine.port().isOpen()) return;
        const std::uint8_t address = station.start.station;
        const RealTimeRequest request{address, FunctionCode::kReadHoldingRegisters, 0,
                                      LiveValues::kPoints, 0};
        const LiveValuesResult read = LiveValuesRead(engine, *hub_).read(request);
        if (!read.request.sent) return;
        if (!read.ok())
            report(state_, read.request.reply.isEmpty()
                               ? QStringLiteral("设备 %1 没有应答实时读取").arg(address)
                               : QStringLiteral("设备 %1 的实时值回复已舍弃：%2")
                                     .arg(address)
                                     .arg(ReasonText(read.request)));
    }
}

std::optional<int> LineWorker::readCount(TransactionEngine& engine, std::uint8_t station) {
    const Tried tried = AskUpTo(
        engine, RecordDownload::kTries, [&] { return ReadRecordCount(engine, station).request; },
        [](const RequestOutcome& outcome) { return outcome.ok(); }, &keepTrying_);
    if (!tried.taken()) return std::nullopt;
    return int(RegistersOf(tried.last).values.at(0));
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
        if (!stopping_)
            report(state_, QStringLiteral("设备 %1 三次都没有回复记录条数").arg(address));
        return engine.port().isOpen();
    }
    const int count = std::min(*counted, RecordLayout::MaxRecords(kSensors));
    if (count < station.next.number - 1)
        startNewSeries(
            station,
            QStringLiteral("的记录条数从 %1 降到 %2").arg(station.next.number - 1).arg(count));
    bool checked = false;
    std::vector<CollectedRecord> batch;
    const auto handOver = [&] {
        if (batch.empty()) return;
        // Counted before the collector hears of them, so the bound holds meanwhile.
        station.start.waiting->fetch_add(int(batch.size()));
        if (events_.records) events_.records(address, std::move(batch));
        batch.clear();
    };
    const RecordSource source{address, kSensors};
    qint64 downloadTurnUntil = 0;
    qint64 liveStarted = -1;  // when the live round between two records began; -1: none
    while (station.next.number <= count && !stopping_) {
        const int waiting = station.start.waiting->load() + int(batch.size());
        if (waiting >= maxWaiting_) {
            if (!station.fullSaid)
                say(QStringLiteral("设备 %1 已有 %2 条记录等待发送（上限）：其余的先留在记录仪里")
                        .arg(address)
                        .arg(waiting));
            station.fullSaid = true;
            break;
        }
        station.fullSaid = false;
        // A clear while the collector was away (or between two rounds) followed by more
        // records than it had read leaves the count higher: only the last record read tells.
        // It is read again before every round that has new records, since a clear by hand can
        // come at any time, and that costs one transaction where a round reads anyway.
        if (!checked) {
            checked = true;
            const Check check = checkLastRecord(engine, station);
            if (check == Check::LineLost) return false;
            if (check == Check::Unread) break;
            if (check == Check::Cleared) continue;
        }
        const int number = station.next.number;
        const RecordRead read = ReadRecord(engine, source, number, &keepTrying_);
        if (read.outcome == RecordRead::Outcome::LineLost) {
            handOver();
            return false;
        }
        if (read.outcome == RecordRead::Outcome::Failed) {
            // Never skipped: the next round asks for it again.
            report(state_, QStringLiteral("设备 %1 的第 %2 条记录读取三次都没有完整的回复")
                               .arg(address)
                               .arg(number));
            break;
        }
        batch.push_back({station.next.series, number, read.piece});
        station.lastPiece = read.piece;
        ++station.next.number;
        if (int(batch.size()) >= kBatch) handOver();
        const qint64 now = engine.clock().nowMs();
        // The live reads go between the records, but on a line they fill (a station that
        // does not answer, the fixed waits) the download keeps as much time as they took,
        // counted up to this record, which waited out the quiet after a silent station.
        if (liveStarted >= 0) {
            downloadTurnUntil = now + (now - liveStarted);
            liveStarted = -1;
        }
        if (liveDue(engine) && now >= downloadTurnUntil) {
            handOver();
            liveStarted = now;
            liveRound(engine);
        }
    }
    handOver();
    return true;
}

LineWorker::Check LineWorker::checkLastRecord(TransactionEngine& engine, Station& station) {
    const int number = station.next.number - 1;
    // Nothing to compare: the first record, or a state folder from before the data was kept.
    if (number < 1 || station.lastPiece.isEmpty()) return Check::Same;
    const std::uint8_t address = station.start.station;
    const RecordRead read = ReadRecord(engine, {address, kSensors}, number, &keepTrying_);
    if (read.outcome == RecordRead::Outcome::LineLost) return Check::LineLost;
    if (read.outcome == RecordRead::Outcome::Failed) {
        // Unread is not cleared: the next round asks again before it reads on.
        report(state_, QStringLiteral("设备 %1 的第 %2 条记录读取三次都没有完整的回复")
                           .arg(address)
                           .arg(number));
        return Check::Unread;
    }
    if (read.piece == station.lastPiece) return Check::Same;
    startNewSeries(station, QStringLiteral("的第 %1 条记录与上次读到的不同").arg(number));
    return Check::Cleared;
}

void LineWorker::startNewSeries(Station& station, const QString& why) {
    say(QStringLiteral("设备 %1 %2：记录已被清除，从第 1 条重新开始（第 %3 轮）")
            .arg(station.start.station)
            .arg(why)
            .arg(station.next.series + 1));
    station.next = {station.next.series + 1, 1};
    station.lastPiece.clear();
}
