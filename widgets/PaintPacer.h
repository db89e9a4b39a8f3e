#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

/// Paints a window at most once every interval: what changes meanwhile, a box or a hundred,
/// is painted together at the end of it, and a synchronous repaint waits for it too. The
/// first change after a quiet spell is painted at once, as without it.
///
/// A fast download changes the command texts, the counter and the bar with every record,
/// far faster than anyone reads them, and every paint of the window holds its events up.
class PaintPacer : public QObject {
public:
    PaintPacer(QWidget* window, int intervalMs);

    int intervalMs() const { return intervalMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintNow();

    QWidget* window_;
    int intervalMs_;
    QElapsedTimer sinceLastPaint_;
    QTimer later_;
};
