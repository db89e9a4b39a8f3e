/*
 * Moves what the line threads read through a spool on disk to the broker, and to an archive when
 * one is set. start() locks the state folder, loads a spool for each station, wires the signals,
 * starts the publisher and then one thread a line. The threads post their results back as queued
 * calls, so stations_ and inFlight_ are changed without a lock. A record stays in its spool until
 * the broker has it: onRecords adds it, publishRecords sends it, onAcknowledged removes it. stop()
 * works once, ending the lines first and the publisher last.
 */
#include "Collector.h"

#include "CollectorAlarms.h"
#include "CollectorArchive.h"
#include "LineWorker.h"
#include "Publisher.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QTimer>

Collector::Collector(CollectorSettings settings, std::unique_ptr<Publisher> publisher, Log log,
                     QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      log_(std::move(log)),
      broker_(std::move(publisher)) {}

Collector::~Collector() {
    // Joins the line threads before the members they use go away; after an explicit stop() nothing
    // is left to do.
    stop();
}

bool Collector::start(QString* why) {
    // Two collectors on one state folder would each take the other's position for stale.
    if (!QDir().mkpath(settings_.stateFolder)) {
        *why = tr("采集目录“%1”不能建立").arg(settings_.stateFolder);
        return false;
    }
    lock_ = std::make_unique<QLockFile>(QDir(settings_.stateFolder).filePath(kLockFile));
    // By default QLockFile takes a lock older than 30 seconds for stale, but this one is held as
    // long as the collector runs. With 0 its age no longer counts, and only a lock whose process
    // is gone can be taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock()) {
        qint64 pid = 0;
        QString host;
        QString application;
        lock_->getLockInfo(&pid, &host, &application);
        *why = lock_->error() == QLockFile::LockFailedError
                   ? tr("采集目录“%1”正由另一个采集服务使用（进程 %2）")
                         .arg(settings_.stateFolder, QString::number(pid))
                   : tr("采集目录“%1”中的“%2”不能建立").arg(settings_.stateFolder, kLockFile);
        return false;
    }
    // From here on a line is known by its index l: StationKey, the callbacks and CollectorAlarms
    // all use it, so the order of settings_.lines must not change while the collector runs.
    for (int l = 0; l < int(settings_.lines.size()); ++l) {
        const CollectorLine& line = settings_.lines[size_t(l)];
        for (std::uint8_t station : line.stations) {
            StationRecords records;
            records.line = line.name;
            records.station = station;
            records.spool = std::make_unique<RecordSpool>(
                QDir(settings_.stateFolder)
                    .filePath(QStringLiteral("%1-%2").arg(line.name).arg(station)));
            if (!records.spool->load(why)) return false;
            for (const QString& damaged : records.spool->damaged())
                log_(tr("线路 %1 设备 %2：%3；没有使用，留在原处，其中的记录从记录仪再读")
                         .arg(line.name)
                         .arg(station)
                         .arg(damaged));
            // Shared with the line's worker, which counts up what it hands over, while this class
            // counts down. It starts at what the spool holds: with 40 records left from the last
            // run, at 40.
            records.waiting =
                std::make_shared<std::atomic<int>>(int(records.spool->waiting().size()));
            if (!records.spool->waiting().empty())
                log_(tr("线路 %1 设备 %2：上次留下 %3 条记录等待发送")
                         .arg(line.name)
                         .arg(station)
                         .arg(records.spool->waiting().size()));
            stations_.emplace(StationKey{l, station}, std::move(records));
        }
    }

    if (settings_.archive) {
        archive_ = std::make_unique<CollectorArchive>(*settings_.archive,
                                                      settings_.maxWaitingRecords, log_);
        if (!archive_->open(why)) return false;
        // What waits for the broker from the last run may not have reached the archive either
        // (a kill between the two); a record it holds already is taken as it stands.
        for (const auto& [key, station] : stations_) {
            std::vector<CollectedRecord> waiting;
            for (const auto& [position, record] : station.spool->waiting())
                waiting.push_back(record);
            if (!waiting.empty()) archive_->add(station.line, station.station, waiting);
        }
        retryArchive_ = new QTimer(this);
        retryArchive_->setInterval(kRetryWriteMs);
        connect(retryArchive_, &QTimer::timeout, this, [this] {
            if (archive_->retry()) retryArchive_->stop();
        });
    }

    // Started by noteWrite at the first failed write. Each tick tries the spools of all stations,
    // and noteWrite stops the timer once none has anything unwritten.
    retryWrites_ = new QTimer(this);
    retryWrites_->setInterval(kRetryWriteMs);
    connect(retryWrites_, &QTimer::timeout, this, [this] {
        for (auto& [key, station] : stations_) {
            QString why;
            noteWrite(station, station.spool->retry(&why), why);
        }
    });
    unreached_ = new QTimer(this);
    unreached_->setSingleShot(true);
    unreached_->setInterval(kUnreachedMs);
    connect(unreached_, &QTimer::timeout, this, [this] {
        log_(tr("代理服务器 %1:%2 %3 秒内没有连上（%4）：继续重试，读取照常进行")
                 .arg(settings_.broker.host, QString::number(settings_.broker.port),
                      QString::number(kUnreachedMs / 1000), lastAttemptProblem_));
    });
    connect(broker_.get(), &Publisher::retrying, this,
            [this](int, const QString& why) { lastAttemptProblem_ = why; });
    unreached_->start();
    // Connected before broker_->start(), so that no early connect or refusal is missed.
    // CollectorAlarms connects to the same signals later, and Qt calls slots in the order of
    // connection: records go out before alarm states.
    connect(broker_.get(), &Publisher::connectedToBroker, this, &Collector::onConnected);
    connect(broker_.get(), &Publisher::delivered, this, &Collector::onAcknowledged);
    connect(broker_.get(), &Publisher::disconnected, this, [this](const QString& reason) {
        log_(tr("代理服务器断开（%1）：读取照常进行，记录在采集目录中等待，稍后重连").arg(reason));
        // What was in flight is sent again after the next connect.
        inFlight_.clear();
        // sent and inFlight_ name the same records and have to be emptied together: a position
        // left in sent would hold its record back, though no acknowledgement is awaited for it any
        // more.
        for (auto& [key, records] : stations_)
            records.sent.clear();
        unreached_->start();
    });
    connect(broker_.get(), &Publisher::refused, this, [this](int code, const QString& reason) {
        emit fatal(tr("代理服务器 %1:%2 拒绝连接（代码 %3）：%4")
                       .arg(settings_.broker.host, QString::number(settings_.broker.port),
                            QString::number(code), reason));
    });
    log_(tr("连接代理服务器 %1:%2（客户端 %3%4%5）")
             .arg(settings_.broker.host, QString::number(settings_.broker.port),
                  settings_.broker.clientId,
                  settings_.broker.user.isEmpty()
                      ? QString()
                      : tr("，用户 %1", "after the client id").arg(settings_.broker.user),
                  settings_.broker.tls ? tr("，TLS", "after the client id") : QString()));
    if (!settings_.limitsFile.isEmpty()) {
        // Restores its alarms before the broker is started, so the first connect publishes the
        // states found on disk. alarms_ is declared after broker_ and is therefore destroyed
        // first, while the publisher it refers to still exists.
        alarms_ = std::make_unique<CollectorAlarms>(settings_, *broker_, log_);
        alarms_->start();
    }
    if (!broker_->start(why)) return false;

    for (int l = 0; l < int(settings_.lines.size()); ++l) {
        const CollectorLine& line = settings_.lines[size_t(l)];
        std::vector<StationStart> starts;
        for (std::uint8_t station : line.stations) {
            const StationRecords& records = stations_.at(StationKey{l, station});
            starts.push_back(
                {station, records.spool->next(), records.spool->lastRecord(), records.waiting});
        }
        LineEvents events;
        // These callbacks run on the line's thread. They capture by value and post to this object,
        // so the line neither waits for the broker or the disk nor touches the Collector's maps.
        events.live = [this, l, name = line.name](const LiveValues& values) {
            QMetaObject::invokeMethod(
                this,
                [this, l, name, values] {
                    broker_->live(name, values);
                    if (alarms_) alarms_->live(l, values);
                },
                Qt::QueuedConnection);
        };
        events.records = [this, l](std::uint8_t station, std::vector<CollectedRecord> records) {
            QMetaObject::invokeMethod(
                this,
                [this, l, station, records = std::move(records)]() mutable {
                    onRecords({l, station}, std::move(records));
                },
                Qt::QueuedConnection);
        };
        events.state = [this, l](const QString& state, const QString& error,
                                 const LineCounts& counts) {
            QMetaObject::invokeMethod(
                this, [this, l, state, error, counts] { onLineState(l, state, error, counts); },
                Qt::QueuedConnection);
        };
        // Standard error takes whole lines from any thread.
        events.log = log_;
        workers_.push_back(
            std::make_unique<LineWorker>(line, settings_, std::move(starts), stopping_, events));
        LineWorker* worker = workers_.back().get();
        // The raw pointer stays good when workers_ grows, as the vector moves only the unique_ptr.
        // stop() joins the thread before it clears workers_.
        QThread* thread = QThread::create([worker] { worker->run(); });
        thread->setObjectName(QStringLiteral("line-") + line.name);
        threads_.push_back(thread);
        thread->start();
    }
    return true;
}

void Collector::stop() {
    // A second call, such as the destructor's after an explicit stop, returns at once. The flag is
    // not set back, so a stopped Collector cannot be started again.
    if (stopping_.exchange(true)) return;
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
    threads_.clear();
    // What the lines handed over while they ended is kept on disk before the end.
    QCoreApplication::sendPostedEvents(this);
    workers_.clear();
    if (archive_) archive_->retry();
    // The acknowledgements on their way are taken, so fewer records go twice after a restart.
    QElapsedTimer waited;
    waited.start();
    const auto unacknowledged = [this] {
        return !inFlight_.empty() || (alarms_ && alarms_->inFlight() > 0);
    };
    // Ends with the connection, the last acknowledgement or kAckWaitMs, whichever comes first.
    // onAcknowledged runs in here, but its publishRecords sends nothing once stopping_ is set, so
    // inFlight_ only shrinks. A record still unacknowledged stays in its spool and goes again
    // after the next start.
    while (broker_->connected() && unacknowledged() && waited.elapsed() < kAckWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Written now because CollectorAlarms' own save waits for a timer, which may not fire once the
    // event loop ends.
    if (alarms_) alarms_->save();
    broker_->stop();
}

void Collector::onConnected() {
    unreached_->stop();
    log_(tr("已连接代理服务器 %1:%2")
             .arg(settings_.broker.host, QString::number(settings_.broker.port)));
    publishRecords();
}

void Collector::onRecords(StationKey key, std::vector<CollectedRecord> records) {
    StationRecords& station = stations_.at(key);
    if (alarms_) alarms_->records(key.line, key.station, records);
    const size_t before = station.spool->waiting().size();
    QString why;
    noteWrite(station, station.spool->add(records, &why), why);
    // The line counted them all; a record read again that waits already is kept once.
    const size_t added = station.spool->waiting().size() - before;
    // If 5 records came and the spool grew from 10 to 13, 2 were waiting already and the count
    // falls by 2. The other 3 stay counted until they are acknowledged.
    station.waiting->fetch_sub(int(records.size() - added));
    publishRecords();
    // Published first: an archive that waits for another program holds no record back.
    if (archive_) {
        archive_->add(station.line, station.station, records);
        if (archive_->waiting() > 0 && !retryArchive_->isActive()) retryArchive_->start();
    }
}

void Collector::noteWrite(const StationRecords& station, RecordSpool::Write write,
                          const QString& why) {
    // Retries come through here too, so failedWrites_ counts attempts: one failed add followed by
    // two failed ticks for the same station is reported as 3.
    if (write == RecordSpool::Write::Failed) {
        if (failedWrites_++ == 0) {
            log_(tr("线路 %1 设备 %2：%3。采集目录恢复可写之前不再逐次报告")
                     .arg(station.line)
                     .arg(station.station)
                     .arg(why));
            retryWrites_->start();
        }
        return;
    }
    // Cleared once everything is on disk again, so a disk with room for small files only
    // is not said again at every write that fits.
    if (write != RecordSpool::Write::Done || failedWrites_ == 0) return;
    // One station's success is not the end of the trouble: while another spool holds something
    // unwritten, the count and the timer go on.
    for (const auto& [key, other] : stations_)
        if (!other.spool->allWritten()) return;
    log_(tr("采集目录又能写入了：其间 %1 次写入没有成功").arg(failedWrites_));
    failedWrites_ = 0;
    retryWrites_->stop();
}

void Collector::publishRecords() {
    if (!broker_->connected() || stopping_) return;
    // One record a station each pass, so a long download does not hold the others back.
    for (bool progress = true; progress && int(inFlight_.size()) < kInFlight;) {
        // With three stations that have plenty waiting and nothing in flight, six passes send 18
        // records and the seventh 2 more, so the stations get 7, 7 and 6 of the 20 places. A pass
        // that sends nothing ends the loop.
        progress = false;
        for (auto& [key, station] : stations_) {
            if (int(inFlight_.size()) >= kInFlight) break;
            const CollectedRecord* next = station.spool->nextToSend(station.sent);
            if (!next) continue;
            const CollectedRecord& record = *next;
            QString why;
            const std::optional<int> id =
                broker_->record(station.line, station.station, record, &why);
            // The record is entered neither in sent nor in inFlight_, so it simply goes on
            // waiting. The same reason is logged once, until it changes or a record goes out
            // again.
            if (!id) {
                // Not connected after all: the next connect sends it.
                if (why != lastBrokerProblem_) log_(tr("记录没有发出：%1").arg(why));
                lastBrokerProblem_ = why;
                return;
            }
            lastBrokerProblem_.clear();
            const RecordPosition position = record.position();
            inFlight_[*id] = {key, position};
            station.sent.insert(position);
            progress = true;
        }
    }
}

void Collector::onAcknowledged(int id) {
    const auto found = inFlight_.find(id);
    if (found == inFlight_.end()) return;  // a presence message, or from before a reconnect
    const InFlight flight = found->second;
    inFlight_.erase(found);
    StationRecords& station = stations_.at(flight.key);
    station.sent.erase(flight.position);
    const size_t before = station.spool->waiting().size();
    QString why;
    noteWrite(station, station.spool->acknowledge(flight.position, &why), why);
    // Counted by what the spool really let go, so a position it no longer holds takes nothing off.
    // publishRecords then fills the place that has become free.
    station.waiting->fetch_sub(int(before - station.spool->waiting().size()));
    publishRecords();
}

void Collector::onLineState(int line, const QString& state, const QString& error,
                            const LineCounts& counts) {
    const QString& name = settings_.lines[size_t(line)].name;
    broker_->lineState(name, state, error, counts, QDateTime::currentDateTime());
    if (alarms_) alarms_->lineState(line, state);
}
