/*
 * Judges readings against the configured limits and tells the publisher the result in two forms:
 * events, kept in a queue until they are acknowledged, and the present state of each point, kept
 * in shown and published again at each connect. Each line has one evaluator for live values, which
 * feeds both forms, and one for collected records, which feeds only events. start() restores both
 * from the state folder and has to run before the publisher connects. A raise or clear marks the
 * evaluator's file unsaved, and save() writes the marked files from a timer, from the destructor
 * or when the Collector stops.
 */
#include "CollectorAlarms.h"

#include "AlarmReading.h"
#include "AlarmStateFile.h"
#include "AlarmTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {

// The records are judged without the communication alarm: a record that came was answered.
AlarmLimits WithoutComms(AlarmLimits limits) {
    // limits is a copy, so settings_.limits, which the live evaluator is made from, keeps its
    // commsAfter.
    for (auto& [address, station] : limits.stations)
        station.commsAfter.reset();
    return limits;
}

// The state form of an alarm: since is the time it was raised, so an alarm restored from disk and
// one raised just now fill the same fields.
AlarmMessage Raised(const Alarm& alarm) {
    AlarmMessage message;
    message.station = std::uint8_t(alarm.station);
    message.point = alarm.point;
    message.state = AlarmMessage::State::Raised;
    message.limit = alarm.limit;
    message.limitValue = alarm.limitValue;
    message.value = alarm.value;
    message.since = alarm.raisedAt;
    message.outsideSince = alarm.outsideSince;
    return message;
}

// Callers must leave out Acknowledged events, for anything but Cleared goes out as Raised. Value
// and time are the event's, not the alarm's; a clear adds when the alarm was raised and its
// extreme, while limit and limitValue still name the alarm that ended.
AlarmMessage FromEvent(const AlarmEvent& event, int series) {
    const Alarm& alarm = event.alarm;
    AlarmMessage message = Raised(alarm);
    message.value = event.value;
    message.since = event.time;
    if (event.kind == AlarmEvent::Kind::Cleared) {
        message.state = AlarmMessage::State::Cleared;
        message.raisedAt = alarm.raisedAt;
        message.extreme = alarm.extreme;
    }
    if (event.recordNumber > 0) {
        message.series = series;
        message.record = event.recordNumber;
    }
    return message;
}

// The same state as before: a read that only confirms it publishes nothing new. A point inside
// since the same time is the same state whether or not this read knew which alarm it cleared.
bool SameState(const AlarmMessage& a, const AlarmMessage& b) {
    // High and Low raised at the same time differ by limit, but two clears since 10:00 are the
    // same even if only one names its limit. The value is not compared: a standing alarm whose
    // reading moves from 850 to 900 is not published again.
    return a.state == b.state && a.since == b.since &&
           (a.state != AlarmMessage::State::Raised || a.limit == b.limit);
}

}  // namespace

// live and records are evaluated apart, so a record downloaded late cannot raise or clear what the
// live values show. Only live feeds shown.
struct CollectorAlarms::Line {
    QString name;
    std::vector<std::uint8_t> stations;
    AlarmEvaluator live;
    AlarmEvaluator records;
    QString liveFile;
    QString recordFile;
    bool liveUnsaved = false;
    bool recordUnsaved = false;
    bool closed = false;
    /// What the receivers hold of each point (station, point) of this run.
    std::map<std::pair<int, int>, AlarmMessage> shown;
    /// The last record of each station judged.
    std::map<int, RecordPosition> judgedUpTo;
};

CollectorAlarms::CollectorAlarms(const CollectorSettings& settings, Publisher& publisher, Log log,
                                 QObject* parent)
    : QObject(parent), settings_(settings), publisher_(publisher), log_(std::move(log)) {
    const QDir folder(settings_.stateFolder);
    // lines_ keeps the order of settings_.lines, since the Collector names a line by its index
    // there.
    for (const CollectorLine& line : settings_.lines) {
        auto alarms = std::make_unique<Line>();
        alarms->name = line.name;
        alarms->stations = line.stations;
        alarms->live = AlarmEvaluator(settings_.limits);
        alarms->records = AlarmEvaluator(WithoutComms(settings_.limits));
        alarms->liveFile = folder.filePath(LiveStateFile(line.name));
        alarms->recordFile = folder.filePath(RecordStateFile(line.name));
        lines_.push_back(std::move(alarms));
    }
    // The events of the reads waiting now are written in one go, not a file each.
    saveSoon_ = new QTimer(this);
    saveSoon_->setSingleShot(true);
    saveSoon_->setInterval(0);
    connect(saveSoon_, &QTimer::timeout, this, &CollectorAlarms::save);
    retryWrites_ = new QTimer(this);
    retryWrites_->setInterval(kRetryWriteMs);
    connect(retryWrites_, &QTimer::timeout, this, &CollectorAlarms::save);
    silent_ = new QTimer(this);
    silent_->setInterval(settings_.liveIntervalMs);
    connect(silent_, &QTimer::timeout, this, &CollectorAlarms::silentTick);
    connect(&publisher_, &Publisher::connectedToBroker, this, &CollectorAlarms::onConnected);
    connect(&publisher_, &Publisher::delivered, this, &CollectorAlarms::onDelivered);
    connect(&publisher_, &Publisher::disconnected, this, [this] {
        // Whatever was on its way goes again after the next connect.
        for (Waiting& waiting : events_)
            waiting.id.reset();
    });
}

CollectorAlarms::~CollectorAlarms() {
    save();
}

QString CollectorAlarms::LiveStateFile(const QString& line) {
    return QStringLiteral("alarms-%1.json").arg(line);
}

QString CollectorAlarms::RecordStateFile(const QString& line) {
    return QStringLiteral("record-alarms-%1.json").arg(line);
}

QString CollectorAlarms::setAside(const QString& path) {
    // Kept for a look at what it held: the next raise or clear writes a new one in its place.
    const QString aside = path + QStringLiteral(".damaged");
    // QFile::rename does not overwrite, so an earlier .damaged file has to go first; only the
    // latest is kept.
    QFile::remove(aside);
    if (QFile::rename(path, aside)) return tr("改名为“%1”留作查看").arg(aside);
    return tr("下一次报警或恢复时被替换");
}

// Normally runs without a connection: show() then only fills shown, and onConnected publishes it.
// A file that cannot be used does not end the start; its evaluator begins without alarms.
void CollectorAlarms::start() {
    for (auto& line : lines_) {
        QString why;
        const std::optional<std::vector<Alarm>> live = AlarmStateFile::Load(line->liveFile, &why);
        if (!live) {
            log_(tr("线路 %1：“%2”：%3；没有使用，%4，各测点的报警状态从读数重新判断")
                     .arg(line->name, line->liveFile, why, setAside(line->liveFile)));
        } else {
            line->live.restore(*live);
            // Each point as its standing alarms show it (a missing sensor over a limit), and
            // behind a communication alarm too, so every receiver learns the state found.
            std::map<std::pair<int, int>, Alarm> found;
            for (const Alarm& alarm : line->live.active()) {
                const std::pair<int, int> key{alarm.station, alarm.point};
                // A point can have several alarms standing but shows one. With High and NoSensor
                // both active, NoSensor wins in either order; without a NoSensor the first in
                // active() stays.
                if (!found.contains(key) || alarm.limit == AlarmLimit::NoSensor) found[key] = alarm;
            }
            for (const auto& [key, alarm] : found)
                show(*line, Raised(alarm));
            if (!found.empty())
                log_(tr("线路 %1：上次停止时有 %2 个报警，继续保持，直到读数清除它们")
                         .arg(line->name, QString::number(line->live.active().size())));
        }
        // Restored so that the evaluator knows which alarms of records were standing at the stop.
        // Nothing is shown, as these alarms go out only as events.
        const std::optional<std::vector<Alarm>> records =
            AlarmStateFile::Load(line->recordFile, &why);
        if (!records)
            log_(tr("线路 %1：“%2”：%3；没有使用，%4")
                     .arg(line->name, line->recordFile, why, setAside(line->recordFile)));
        else
            line->records.restore(*records);
    }
    silent_->start();
}

void CollectorAlarms::live(int line, const LiveValues& values) {
    // Most stations of a plant may have no limits: they cost a look-up.
    if (!settings_.limits.station(values.station)) return;
    judgeLive(*lines_[size_t(line)], FromLive(values));
}

// Takes real reads from live() and silent ones from silentTick. An outcome has two sides: events,
// which are queued and logged, and changes, which replace the state shown for a point.
void CollectorAlarms::judgeLive(Line& line, const AlarmReading& reading) {
    const StationLimits* limits = settings_.limits.station(reading.station);
    if (!limits) return;
    const AlarmOutcome outcome = line.live.evaluate(reading);
    bool commsShown = false;
    for (const AlarmEvent& event : outcome.events) {
        if (event.kind == AlarmEvent::Kind::Acknowledged) continue;
        queue(line, FromEvent(event, 0));
        say(line, event);
        // showChange passes over PointState::Comms, so a communication alarm is shown from its
        // event here; the other limits are shown from outcome.changes below.
        if (event.alarm.limit != AlarmLimit::Comms) continue;
        AlarmMessage state = FromEvent(event, 0);
        // Built by Raised(), as start() and showChange build theirs, so that SameState compares
        // like with like.
        if (event.kind == AlarmEvent::Kind::Raised) state = Raised(event.alarm);
        show(line, state);
        commsShown = true;
    }
    for (const PointChange& change : outcome.changes)
        showChange(line, change, reading, outcome.events);
    // A station heard without a communication alarm standing: its point 0 says so once.
    if (limits->commsAfter && reading.answered && !commsShown &&
        !line.shown.contains({reading.station, kStationPoint})) {
        AlarmMessage state;
        state.station = std::uint8_t(reading.station);
        state.point = kStationPoint;
        state.state = AlarmMessage::State::Cleared;
        state.limit = AlarmLimit::Comms;
        state.limitValue = *limits->commsAfter;
        state.value = 0;
        state.since = reading.time;
        show(line, state);
    }
    if (!outcome.events.empty()) {
        line.liveUnsaved = true;
        saveSoon_->start();
    }
}

void CollectorAlarms::showChange(Line& line, const PointChange& change, const AlarmReading& reading,
                                 const std::vector<AlarmEvent>& events) {
    const std::pair<int, int> key{change.station, change.point};
    AlarmMessage state;
    state.station = std::uint8_t(change.station);
    state.point = change.point;
    switch (change.state) {
        case PointState::Comms:
            // Point 0 says it; the points keep what they showed until a value tells.
            return;
        case PointState::Unknown:
            // Never a clear: only what was shown before and no value confirms any more.
            if (!line.shown.contains(key)) return;
            state.state = AlarmMessage::State::Unknown;
            state.since = reading.time;
            break;
        case PointState::Inside: {
            state.state = AlarmMessage::State::Cleared;
            state.since = change.since;
            // Points count from 1 and the array from 0: point 3 reads hundredths[2]. Point 0, the
            // station itself, must not get here.
            state.value = reading.hundredths[size_t(change.point - 1)];
            // The alarm this read cleared, when it cleared one.
            const auto cleared = std::find_if(events.begin(), events.end(), [&](const auto& e) {
                return e.kind == AlarmEvent::Kind::Cleared && e.alarm.point == change.point &&
                       e.alarm.limit != AlarmLimit::Comms;
            });
            // When this read cleared nothing, limit, raisedAt and extreme keep the defaults of
            // AlarmMessage.
            if (cleared != events.end()) {
                state.limit = cleared->alarm.limit;
                state.limitValue = cleared->alarm.limitValue;
                state.raisedAt = cleared->alarm.raisedAt;
                state.extreme = cleared->alarm.extreme;
            }
            break;
        }
        case PointState::High:
        case PointState::Low:
        case PointState::NoSensor:
            if (!change.alarm) return;
            state = Raised(*change.alarm);
            break;
    }
    show(line, state);
}

// shown is updated even without a connection, because onConnected sends from it: of several
// changes during an outage the broker gets the last.
void CollectorAlarms::show(Line& line, const AlarmMessage& state) {
    const std::pair<int, int> key{state.station, state.point};
    const auto it = line.shown.find(key);
    if (it != line.shown.end() && SameState(it->second, state)) return;
    line.shown[key] = state;
    // Not connected: the next connect publishes every state as it stands then.
    if (publisher_.connected()) publisher_.alarmState(line.name, state);
}

void CollectorAlarms::records(int line, std::uint8_t station,
                              const std::vector<CollectedRecord>& records) {
    Line& alarms = *lines_[size_t(line)];
    if (!settings_.limits.station(station)) return;
    bool raisedOrCleared = false;
    for (const CollectedRecord& record : records) {
        const auto judged = alarms.judgedUpTo.find(station);
        // A record can be handed over twice, and judging it again could repeat its events. With
        // three records judged up to the second, a batch that brings all three has only the third
        // evaluated. judgedUpTo is not saved, so a new run judges from the first record that
        // comes.
        if (judged != alarms.judgedUpTo.end() && record.position() <= judged->second) continue;
        alarms.judgedUpTo[station] = record.position();
        const AlarmOutcome outcome = alarms.records.evaluate(station, record.record);
        for (const AlarmEvent& event : outcome.events) {
            if (event.kind == AlarmEvent::Kind::Acknowledged) continue;
            // Neither show() nor say() follows: the event carries the record's series and number,
            // and the retained state and the log are left to the live values.
            queue(alarms, FromEvent(event, record.series));
            raisedOrCleared = true;
        }
    }
    if (raisedOrCleared) {
        alarms.recordUnsaved = true;
        saveSoon_->start();
    }
}

void CollectorAlarms::lineState(int line, const QString& state) {
    lines_[size_t(line)]->closed = state == QLatin1String("closed");
}

// While a line is closed, a silent reading for each of its stations goes through judgeLive at the
// live interval, so the live evaluator is still asked as time passes. Stations without limits drop
// out there.
void CollectorAlarms::silentTick() {
    const QDateTime now = QDateTime::currentDateTime();
    for (auto& line : lines_) {
        if (!line->closed) continue;
        for (std::uint8_t station : line->stations)
            judgeLive(*line, SilentRead(station, now));
    }
}

void CollectorAlarms::queue(const Line& line, AlarmMessage event) {
    // The oldest gives way to the newest, which bounds the queue in a long outage. The first drop
    // is logged here; onConnected tells how many there were and resets the count.
    if (events_.size() >= kMostWaitingEvents) {
        if (dropped_++ == 0)
            log_(tr("等待发送的报警事件已有 %1 条（上限）：最早的不再等待").arg(events_.size()));
        events_.pop_front();
    }
    events_.push_back({line.name, std::move(event), std::nullopt});
    sendEvents();
}

// Goes from the oldest event on, passes over those already on their way and stops at
// kEventsInFlight. A refusal ends the round instead of trying the next event, which keeps them in
// order.
void CollectorAlarms::sendEvents() {
    if (!publisher_.connected()) return;
    int inFlight = this->inFlight();
    for (Waiting& waiting : events_) {
        if (inFlight >= kEventsInFlight) return;
        if (waiting.id) continue;
        QString why;
        waiting.id = publisher_.alarmEvent(waiting.line, waiting.message, &why);
        // Not connected after all: the next connect sends it.
        if (!waiting.id) return;
        ++inFlight;
    }
}

// Counted from the ids at each call, so resetting the ids is all that a lost connection needs.
// Collector::stop waits on this number too.
int CollectorAlarms::inFlight() const {
    return int(std::count_if(events_.begin(), events_.end(),
                             [](const Waiting& waiting) { return waiting.id.has_value(); }));
}

void CollectorAlarms::onConnected() {
    // A broker that lost its retained messages (restarted without them) learns them again.
    for (auto& line : lines_)
        for (const auto& [key, state] : line->shown)
            publisher_.alarmState(line->name, state);
    if (dropped_ > 0) {
        log_(tr("%1 条报警事件等待过久，没有发出").arg(dropped_));
        dropped_ = 0;
    }
    sendEvents();
}

void CollectorAlarms::onDelivered(Publisher::MessageId id) {
    // An event not yet sent has an empty optional, which equals no id, so only one on its way can
    // match. Its place goes to the next waiting event.
    const auto it = std::find_if(events_.begin(), events_.end(),
                                 [id](const Waiting& waiting) { return waiting.id == id; });
    if (it == events_.end()) return;  // a record's or a state's
    events_.erase(it);
    sendEvents();
}

void CollectorAlarms::save() {
    // This call covers a save still pending. Only files marked unsaved are written, so calling it
    // with nothing new touches no file.
    saveSoon_->stop();
    QString why;
    // The file that failed last; empty when every one is written.
    QString path;
    for (auto& line : lines_) {
        if (line->liveUnsaved) {
            // A failed write leaves the mark set, so the next call tries that file again; the loop
            // goes on to the other files meanwhile.
            line->liveUnsaved = !AlarmStateFile::Save(line->liveFile, line->live.active(), &why);
            if (line->liveUnsaved) path = line->liveFile;
        }
        if (line->recordUnsaved) {
            line->recordUnsaved =
                !AlarmStateFile::Save(line->recordFile, line->records.active(), &why);
            if (line->recordUnsaved) path = line->recordFile;
        }
    }
    if (!path.isEmpty()) {
        // Only the first failure is logged and starts the timer. Later ones just count, until a
        // call in which no write fails.
        if (failedWrites_++ == 0) {
            log_(tr("报警状态没有写进“%1”：%2。每 %3 秒重试，恢复之前不再逐次报告")
                     .arg(path, why, QString::number(kRetryWriteMs / 1000)));
            retryWrites_->start();
        }
        return;
    }
    if (failedWrites_ == 0) return;
    log_(tr("报警状态又能写进采集目录了"));
    failedWrites_ = 0;
    retryWrites_->stop();
}

// Acknowledgements are filtered out by judgeLive, so whatever is not a raise is a clear. An alarm
// at kStationPoint concerns the whole station and is named without a point.
void CollectorAlarms::say(const Line& line, const AlarmEvent& event) {
    const Alarm& alarm = event.alarm;
    const QString where =
        alarm.point == kStationPoint
            ? tr("线路 %1 设备 %2").arg(line.name, QString::number(alarm.station))
            : tr("线路 %1 设备 %2 测点 %3")
                  .arg(line.name, QString::number(alarm.station), QString::number(alarm.point));
    if (event.kind == AlarmEvent::Kind::Raised)
        log_(tr("%1 报警：%2").arg(where, AlarmTip(alarm)));
    else
        log_(tr("%1 恢复：%2").arg(where, AlarmLimitName(alarm.limit)));
}
