// How late the window handles its events while real-time reads run back to back: the real
// engine on the real serial stack against the simulator over a pseudo-terminal, with every
// wait of a read processing the window's events. Two kinds of event are timed: a 1 ms timer
// (how long after its due time each tick runs) and a click posted to a button (how long
// until its clicked handler runs). The same is measured with the port idle, for comparison.
#include "Clock.h"
#include "LinkStatus.h"
#include "RealTimeRead.h"
#include "SimulatedLine.h"
#include "TransactionEngine.h"
#include "ValueDecoder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

/// Samples in milliseconds, summed up as median, 99th percentile and maximum.
struct Figures {
    std::vector<double> ms;

    void print(const char* what) {
        if (ms.empty()) {
            std::printf("  %-28s no samples\n", what);
            return;
        }
        std::sort(ms.begin(), ms.end());
        const auto at = [this](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
        std::printf("  %-28s %6zu samples: median %7.3f ms, p99 %7.3f ms, max %7.3f ms\n", what,
                    ms.size(), at(0.5), at(0.99), ms.back());
    }
};

/// The two probes: a 1 ms timer re-armed at every tick, and a click posted every few ms once
/// the previous one was handled.
class Probes {
public:
    Probes() {
        button_.setText(QStringLiteral("单次"));
        button_.resize(80, 30);
        button_.show();
        QObject::connect(&button_, &QPushButton::clicked, [this] {
            if (collecting_) clicks_.ms.push_back(elapsedMs() - postedAtMs_);
            clickPending_ = false;
        });

        tick_.setSingleShot(true);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const double now = elapsedMs();
            if (collecting_) ticks_.ms.push_back(now - dueMs_);
            armTick();
        });

        clicker_.setTimerType(Qt::PreciseTimer);
        clicker_.setInterval(5);
        QObject::connect(&clicker_, &QTimer::timeout, [this] { postClick(); });
    }

    void start() {
        clock_.start();
        collecting_ = true;
        armTick();
        clicker_.start();
    }
    void stop() {
        collecting_ = false;
        tick_.stop();
        clicker_.stop();
    }
    Figures& ticks() { return ticks_; }
    Figures& clicks() { return clicks_; }

private:
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }

    void armTick() {
        dueMs_ = elapsedMs() + 1.0;
        tick_.start(1);
    }

    void postClick() {
        if (clickPending_) return;
        clickPending_ = true;
        const QPointF inside(button_.width() / 2.0, button_.height() / 2.0);
        const QPointF global = button_.mapToGlobal(inside);
        postedAtMs_ = elapsedMs();
        QCoreApplication::postEvent(
            &button_, new QMouseEvent(QEvent::MouseButtonPress, inside, global, Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &button_, new QMouseEvent(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton,
                                      Qt::NoButton, Qt::NoModifier));
    }

    QPushButton button_;
    QTimer tick_;
    QTimer clicker_;
    QElapsedTimer clock_;
    double dueMs_ = 0;
    double postedAtMs_ = 0;
    bool clickPending_ = false;
    bool collecting_ = false;
    Figures ticks_;
    Figures clicks_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reads = argc > 1 ? std::max(4, std::atoi(argv[1])) : 20;

    SimulatedLine line;
    QString why;
    if (!line.start(SimulatedLine::Stations({2}), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    EventLoopClock& clock = line.clock;
    TransactionEngine& engine = line.engine;

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    // The port idle: the same probes for about two seconds of the plain event loop.
    {
        Probes idle;
        clock.waitMs(100);  // the button's first showing is not what is measured
        idle.start();
        clock.waitMs(2000);
        idle.stop();
        std::printf("port idle, 2 s\n");
        idle.ticks().print("1 ms timer, lateness");
        idle.clicks().print("posted click, latency");
    }

    // Reads back to back: each one starts as soon as the one before it has returned.
    Probes busy;
    clock.waitMs(100);
    int fullReplies = 0;
    int valuesShown = 0;
    QElapsedTimer span;
    span.start();
    busy.start();
    for (int i = 0; i < reads; ++i) {
        engine.submit([&] {
            // 02 03 00 00 00 14: station 2, read 20 registers from 0
            const TransactionResult result = ReadModule(engine, {2, 3, 0, 20});
            fullReplies += result.reply.size() == 45;
            valuesShown += int(DoData(result.reply, 20).size());
        });
    }
    busy.stop();
    std::printf("%d real-time reads back to back, %.1f s (%d full 45-byte replies, %d values)\n",
                reads, double(span.elapsed()) / 1000.0, fullReplies, valuesShown);
    busy.ticks().print("1 ms timer, lateness");
    busy.clicks().print("posted click, latency");
    return fullReplies == reads ? 0 : 2;
}
