#include "Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

class QtTicker : public Ticker {
public:
    QtTicker() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void setIntervalMs(int ms) override { timer_.setInterval(ms); }
    int intervalMs() const override { return timer_.interval(); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

EventLoopClock::EventLoopClock() {
    origin_.start();
}

qint64 EventLoopClock::nowMs() const {
    return origin_.elapsed();
}

bool EventLoopClock::waitMs(int ms) {
    return waitFor(ms, {});
}

bool EventLoopClock::waitFor(int ms, const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    const qint64 totalNs = qint64(ms) * 1000000;
    constexpr int kDone = 2;
    for (;;) {
        if (done && done()) return true;
        const qint64 leftNs = totalNs - waited.nsecsElapsed();
        if (leftNs <= 0) return true;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Asked each time the loop has handled what was pending and is about to sleep, so the
        // wait ends right after the event that made done() true, with no polling.
        if (done) {
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                 if (done()) loop.exit(kDone);
                             });
        }
        timer.start(static_cast<int>((leftNs + 999999) / 1000000));
        // Besides done(), the loop ends early only when the application asks every loop to end.
        const int rc = loop.exec();
        if (rc == kDone) return true;
        if (rc != 0 || timer.isActive()) return false;
    }
}

void EventLoopClock::processEvents() {
    QCoreApplication::processEvents();
}

std::unique_ptr<Ticker> EventLoopClock::makeTicker() {
    return std::make_unique<QtTicker>();
}
