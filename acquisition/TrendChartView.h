#pragma once

#include <QChartView>

/// The trend chart's view: a drag with the left button zooms into the times it covers, the
/// right button zooms out, the wheel zooms about the pointer, and the arrow keys scroll
/// through time (+ and - zoom). Every move changes the time axis, which the window takes as
/// the user's wish to stop following.
class TrendChartView : public QChartView {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zoomAbout(double x, double factor);
};
