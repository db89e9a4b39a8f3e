#pragma once

#include "RecordPicture.h"

#include <QWidget>

class QRubberBand;

/// The plot of the record chart, painted as recorder-cli draws its picture. The gestures are
/// the trend chart's: a drag with the left button zooms into the dates it covers, the right
/// button zooms out, the wheel zooms about the pointer, the arrow keys move through time
/// (+ and - zoom). The pointer names the record nearest to it.
class RecordChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit RecordChartWidget(QWidget* parent = nullptr);

    /// The series shown; it must outlive the widget or be replaced first.
    void setSeries(const RecordSeries* series, RecordChartView view);
    const RecordChartView& view() const { return view_; }
    void setPoints(std::vector<int> points);
    /// Shades these spans beyond the limits, under the title given.
    void setOutside(std::vector<OutsideSpan> outside, QString title);
    /// Shows fromMs to toMs, held within the whole series.
    void zoomTo(qint64 fromMs, qint64 toMs);
    QRectF plotArea() const { return RecordPlotArea(QRectF(rect()), legendWidth_); }
    /// The date at x in the widget.
    qint64 msecsAt(double x) const;

signals:
    /// The dates shown changed.
    void viewChanged();
    /// The pointer is nearest to this record (an index into the series), -1 off the plot.
    void hovered(int record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void zoomAbout(double x, double factor);
    void scrollBy(double fraction);
    /// The view changed: the legend is measured again (its marks follow the records on
    /// screen), the plot redrawn and the change told.
    void viewUpdated();

    const RecordSeries* series_ = nullptr;
    RecordChartView view_;
    QRubberBand* band_;
    int dragFrom_ = -1;
    double legendWidth_ = 0;
};
