#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

/// One clock for every probe and every timing of the benchmark, in milliseconds.
inline double BenchMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e6;
}

/// The application, timing each event's own handling (without the events handled inside it,
/// as in a transaction's wait): which events hold the loop up, and for how long. It also keeps
/// a timeline of who held the loop when, so that a late tick can be laid at the door of what
/// ran between its due time and its run: a paint, the download's own work between its waits,
/// or the loop's dispatch itself.
class TimedApplication : public QApplication {
public:
    TimedApplication(int& argc, char** argv) : QApplication(argc, argv) {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { switchTo(kAsleep); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this,
                [this] { switchTo(kDispatch); });
    }

    void start() {
        costs_.clear();
        segments_.clear();
        timing_ = true;
        openedAt_ = BenchMs();
    }
    void stop() { timing_ = false; }

    /// The kinds of event that took over 0.5 ms at least once, slowest first.
    void printSlowEvents() const {
        std::vector<std::pair<double, Kind>> top;
        for (const auto& [kind, cost] : costs_) {
            if (cost.over > 0) top.push_back({cost.longest, kind});
        }
        std::sort(top.rbegin(), top.rend());
        std::printf("  events over 0.5 ms:%s\n", top.empty() ? " none" : "");
        for (size_t i = 0; i < std::min<size_t>(top.size(), 8); ++i) {
            const Cost& cost = costs_.at(top[i].second);
            std::printf("    %-60s %5d of %6d, %7.2f ms in all, longest %6.2f ms\n",
                        qPrintable(labels_.at(top[i].second)), cost.over, cost.count, cost.totalMs,
                        cost.longest);
        }
    }

    /// For the spans [due, ran] of the late ticks: what held the loop in them, by how much of
    /// the lateness in all and in how many of them it was the largest part. "asleep" is the
    /// dispatcher's own wake-up, which sleeps in whole milliseconds and then waits its turn
    /// for a processor.
    void printBlame(const std::vector<std::pair<double, double>>& late, size_t samples) const {
        std::map<int, std::pair<double, int>> blame;
        for (const auto& [due, ran] : late) {
            std::map<int, double> inThis;
            auto from = std::lower_bound(segments_.begin(), segments_.end(), due,
                                         [](const Segment& s, double t) { return s.to < t; });
            for (auto s = from; s != segments_.end() && s->from < ran; ++s)
                inThis[s->label] += std::min(s->to, ran) - std::max(s->from, due);
            int largest = -1;
            double most = 0;
            for (const auto& [label, ms] : inThis) {
                blame[label].first += ms;
                if (ms > most) most = ms, largest = label;
            }
            if (largest >= 0) ++blame[largest].second;
        }
        std::vector<std::pair<double, int>> top;
        for (const auto& [label, figures] : blame)
            top.push_back({figures.first, label});
        std::sort(top.rbegin(), top.rend());
        std::printf("  %zu ticks over 1 ms late (a p99 of 1 ms allows %zu); what ran meanwhile:\n",
                    late.size(), samples / 100);
        for (size_t i = 0; i < std::min<size_t>(top.size(), 10); ++i) {
            const auto& [ms, largestIn] = blame.at(top[i].second);
            std::printf("    %-60s %8.2f ms, largest in %4d\n",
                        qPrintable(names_[size_t(top[i].second)]), ms, largestIn);
        }
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing_) return QApplication::notify(receiver, event);
        // Taken before: a receiver may delete itself while it handles the event (a single shot).
        const Kind kind{int(event->type()), receiver};
        auto named = labelOf_.find(kind);
        if (named == labelOf_.end()) named = labelOf_.insert(kind, nameFor(kind, receiver));
        const int label = named.value();
        const int outer = current_;
        switchTo(label);
        QElapsedTimer timer;
        timer.start();
        const double nestedBefore = nestedMs_;
        nestedMs_ = 0;
        const bool done = QApplication::notify(receiver, event);
        const double total = double(timer.nsecsElapsed()) / 1e6;
        const double own = total - nestedMs_;
        nestedMs_ = nestedBefore + total;
        switchTo(outer);
        if (timing_) {
            Cost& cost = costs_[kind];
            ++cost.count;
            cost.totalMs += own;
            cost.longest = std::max(cost.longest, own);
            if (own > 0.5) ++cost.over;
        }
        return done;
    }

private:
    using Kind = std::pair<int, const QObject*>;
    struct Cost {
        int count = 0;
        int over = 0;
        double totalMs = 0;
        double longest = 0;
    };
    struct Segment {
        double from;
        double to;
        int label;
    };
    static constexpr int kDispatch = 0;
    static constexpr int kAsleep = 1;

    int nameFor(const Kind& kind, const QObject* receiver) {
        const QObject* named = receiver;
        while (named && named->objectName().isEmpty())
            named = named->parent();
        const QString name = QStringLiteral("%1 to %2(%3)")
                                 .arg(kind.first)
                                 .arg(QString::fromLatin1(receiver->metaObject()->className()),
                                      named ? named->objectName() : QString());
        labels_[kind] = name;
        const auto known = std::find(names_.begin(), names_.end(), name);
        if (known != names_.end()) return int(known - names_.begin());
        names_.push_back(name);
        return int(names_.size() - 1);
    }

    /// Closes the span of whoever held the loop until now and opens the next one's.
    void switchTo(int label) {
        if (!timing_) {
            current_ = label;
            return;
        }
        const double now = BenchMs();
        if (now > openedAt_) segments_.push_back({openedAt_, now, current_});
        openedAt_ = now;
        current_ = label;
    }

    std::map<Kind, Cost> costs_;
    std::map<Kind, QString> labels_;
    QHash<Kind, int> labelOf_;
    std::vector<QString> names_{QStringLiteral("the loop's own dispatch"),
                                QStringLiteral("asleep")};
    std::vector<Segment> segments_;
    int current_ = kDispatch;
    double openedAt_ = 0;
    double nestedMs_ = 0;
    bool timing_ = false;
};
