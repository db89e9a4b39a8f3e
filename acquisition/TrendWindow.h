#pragma once

#include "TrendCurves.h"
#include "TrendHistory.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class ElidedLabel;
class FileChooser;
class Messages;
class PointChecklist;
class QChart;
class QCheckBox;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPushButton;
class QScrollBar;
class QTimer;
class QValueAxis;
class TrendChartView;

/// The trend chart "趋势图": every value the real-time reads decode, against the computer's
/// time, one curve per measuring point and a set of curves per station. It draws a history
/// that its owner keeps (for the whole run, so a chart opened again shows what was polled
/// meanwhile) and sends nothing.
class TrendWindow : public QWidget {
    Q_OBJECT
public:
    /// The computer's time in ms since the epoch.
    using Now = std::function<qint64()>;

    /// The history outlives the window. Its stations fill the station box at once. The
    /// chooser asks where to save; without one the window asks with a dialog.
    TrendWindow(TrendHistory& history, Messages& messages, FileChooser* chooser = nullptr,
                Now now = {}, QWidget* parent = nullptr);
    ~TrendWindow() override;

    /// Takes one read into the history; the chart catches up shortly after.
    void add(const LiveValues& values);
    /// The owner added a read of the station to the history; the chart catches up.
    void readAdded(int station);
    /// Draws the chart from the history now.
    void redraw();

    /// Whether the time axis follows the newest value.
    bool following() const;
    void setFollowing(bool follow);
    /// The station whose curves are shown, -1 before the first read.
    int station() const;
    /// Shows only the points 0..19 given (all when all are given).
    void showPoints(const std::vector<int>& points);
    std::vector<int> shownPoints() const;
    /// The time range shown, in ms since the epoch.
    qint64 fromMs() const;
    qint64 toMs() const;
    /// Shows fromMs to toMs and stops following, as a zoom with the mouse does.
    void zoomTo(qint64 fromMs, qint64 toMs);

    /// The Click handlers of the two save buttons; the data saved is the station's whole
    /// history, the points shown, whatever span is on the screen.
    void cmdSavePng_Click();
    void cmdSaveCsv_Click();

    const TrendHistory& history() const { return history_; }
    const TrendCurves& curves() const { return *curves_; }
    QChart* chart() const { return chart_; }
    QLineSeries* series(int point) const { return series_.at(size_t(point)); }

private:
    void buildChart();
    void addStation(int station);
    /// The chart catches up at most this often, however fast the reads come.
    static constexpr int kRedrawDelayMs = 200;
    /// Redraws after delayMs at the latest, not at once, so that events coalesce.
    void scheduleRedraw(int delayMs = kRedrawDelayMs);
    void setTimeRange(qint64 fromMs, qint64 toMs);
    void fitValueAxis(const std::vector<TrendCurves::Curve>& curves);
    void updateScrollBar();
    void scrollTo(int second);
    qint64 newestMs() const;
    qint64 spanMs() const;
    bool save(const QString& title, const QString& suffix, const QString& filter,
              const std::function<QByteArray()>& bytes);

    Messages& messages_;
    FileChooser& chooser_;
    Now now_;
    TrendHistory& history_;

    QComboBox* ComboStation_;
    QComboBox* ComboSpan_;
    QCheckBox* chkFollow_;
    PointChecklist* lstPoints_;
    QPushButton* cmdSavePng_;
    QPushButton* cmdSaveCsv_;
    ElidedLabel* lblSaved_;
    TrendChartView* chartView_;
    QScrollBar* scrTime_;
    QChart* chart_ = nullptr;
    QDateTimeAxis* timeAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    std::array<QLineSeries*, kValueBoxCount> series_{};
    TrendCurves* curves_ = nullptr;
    QTimer* redrawTimer_;

    qint64 fromMs_ = 0;
    qint64 toMs_ = 0;
    // Set while the window itself moves the axes, so that only the user's moves stop following.
    bool movingAxes_ = false;
    std::vector<int> knownStations_;
};
