#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

/// Paints a window at most once every interval while paceNow() holds: what changes meanwhile,
/// a box or a hundred, is painted together at the end of it, and a synchronous repaint waits
/// for it too. The first change after a quiet spell is painted at once, as without it, and
/// so is every change while paceNow() does not hold (a box shown before blocking work).
///
/// A fast download changes the command texts, the counter and the bar with every record,
/// far faster than anyone reads them, and every paint of the window holds its events up.
class PaintPacer : public QObject {
public:
    PaintPacer(QWidget* window, int intervalMs, std::function<bool()> paceNow);

    int intervalMs() const { return intervalMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintNow();

    QWidget* window_;
    int intervalMs_;
    std::function<bool()> paceNow_;
    QElapsedTimer sinceLastPaint_;
    QTimer later_;
};
