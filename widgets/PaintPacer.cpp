/*
 * Filters the window's UpdateRequest events: one that comes too soon is swallowed, and a
 * single-shot timer posts another when the interval ends, which passes through the same filter.
 */
#include "PaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

PaintPacer::PaintPacer(QWidget* window, int intervalMs, std::function<bool()> paceNow)
    : window_(window), intervalMs_(intervalMs), paceNow_(std::move(paceNow)) {
    later_.setSingleShot(true);
    later_.setTimerType(Qt::PreciseTimer);
    connect(&later_, &QTimer::timeout, this, &PaintPacer::paintNow);
    window_->installEventFilter(this);
}

bool PaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
    // With an interval of 40 ms and the last paint 15 ms ago, the request is held and the timer
    // set to 25 ms.
    if (!sinceLastPaint_.isValid() || sinceLastPaint_.elapsed() >= intervalMs_ || !paceNow_()) {
        sinceLastPaint_.start();
        // This paint also covers what the timer was waiting for.
        later_.stop();
        return false;
    }
    // Held back: the window keeps its dirty region and asks for no other paint meanwhile.
    if (!later_.isActive()) later_.start(int(intervalMs_ - sinceLastPaint_.elapsed()));
    return true;
}

void PaintPacer::paintNow() {
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
