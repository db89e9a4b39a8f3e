/*
 * Shows the history of one station as curves and lets the user follow the newest read or look
 * back. The shown range lives in fromMs_ and toMs_, and the time axis and scroll bar are set from
 * it. Reads, resizing and most user actions end in redraw, directly or through a single-shot timer
 * that gathers bursts. Range changes made here run under movingAxes_, so that the axis signal can
 * be told from a zoom by the user. The save buttons build their bytes on demand and share one path
 * for the file name, the writing and the error message.
 */
#include "TrendWindow.h"

#include "CurvePaint.h"
#include "DialogFileChooser.h"
#include "ElidedLabel.h"
#include "Messages.h"
#include "PointChecklist.h"
#include "TrendChartView.h"
#include "TrendCsv.h"
#include "WidgetNames.h"

#include <QBuffer>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

namespace {

struct Span {
    const char* caption;
    qint64 seconds;
};
// The captions are only marked for translation here; the constructor translates them with tr when
// it fills the box.
constexpr Span kSpans[] = {{QT_TRANSLATE_NOOP("TrendWindow", "1分钟"), 60},
                           {QT_TRANSLATE_NOOP("TrendWindow", "10分钟"), 600},
                           {QT_TRANSLATE_NOOP("TrendWindow", "1小时"), 3600},
                           {QT_TRANSLATE_NOOP("TrendWindow", "6小时"), 6 * 3600},
                           {QT_TRANSLATE_NOOP("TrendWindow", "24小时"), 24 * 3600}};
// An index into kSpans: 1 is the ten-minute span.
constexpr int kDefaultSpan = 1;

}  // namespace

// The controls are filled before their signals are connected, so setting them up causes no
// redraws; the one at the end draws the first picture. The history is held by reference and must
// outlive the window. Without a chooser the shared dialog one is used.
TrendWindow::TrendWindow(TrendHistory& history, Messages& messages, FileChooser* chooser, Now now,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      messages_(messages),
      chooser_(chooser ? *chooser : DialogFileChooser::shared()),
      now_(std::move(now)),
      history_(history),
      ComboStation_(Named(new QComboBox, QStringLiteral("ComboStation"))),
      ComboSpan_(Named(new QComboBox, QStringLiteral("ComboSpan"))),
      chkFollow_(Named(new QCheckBox(tr("跟随最新")), QStringLiteral("chkFollow"))),
      lstPoints_(new PointChecklist(kValueBoxCount, PointColor)),
      cmdSavePng_(Named(new QPushButton(tr("保存图片")), QStringLiteral("cmdSavePng"))),
      cmdSaveCsv_(Named(new QPushButton(tr("保存数据")), QStringLiteral("cmdSaveCsv"))),
      lblSaved_(Named(new ElidedLabel(Qt::ElideMiddle), QStringLiteral("lblSaved"))),
      chartView_(Named(new TrendChartView, QStringLiteral("chartView"))),
      scrTime_(Named(new QScrollBar(Qt::Horizontal), QStringLiteral("scrTime"))),
      redrawTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmTrend"));
    setWindowTitle(tr("趋势图"));
    // An empty function would throw when called, so the system clock stands in for it.
    if (!now_) now_ = [] { return QDateTime::currentMSecsSinceEpoch(); };

    for (const Span& span : kSpans)
        ComboSpan_->addItem(tr(span.caption), span.seconds);
    ComboSpan_->setCurrentIndex(kDefaultSpan);
    chkFollow_->setChecked(true);

    auto* stationLabel = Named(new QLabel(tr("设备地址")), QStringLiteral("lblStation"));
    Label(stationLabel, ComboStation_);
    auto* spanLabel = Named(new QLabel(tr("时间跨度")), QStringLiteral("lblSpan"));
    Label(spanLabel, ComboSpan_);
    auto* top = new QHBoxLayout;
    top->addWidget(stationLabel);
    top->addWidget(ComboStation_);
    top->addWidget(spanLabel);
    top->addWidget(ComboSpan_);
    top->addWidget(chkFollow_);
    auto* hint = Named(new ElidedLabel(Qt::ElideRight), QStringLiteral("lblHint"));
    hint->setFullText(tr("拖选或滚轮缩放，右键缩小，方向键移动"));
    // Whole where there is room, elided only on a narrow screen.
    hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    top->addWidget(hint);
    // The saved path takes the room that is left, elided, so it never widens the window.
    lblSaved_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(lblSaved_, 1);
    top->addWidget(cmdSavePng_);
    top->addWidget(cmdSaveCsv_);

    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 2);
    lstPoints_->placeIn(*grid, 1, 0);
    grid->addWidget(chartView_, 1, 1);
    grid->addWidget(scrTime_, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    buildChart();
    resize(QSize(1000, 600).boundedTo(screen()->availableGeometry().size()));
    // The history may hold reads from before the window: their stations, the newest chosen.
    for (const int known : history_.stations())
        addStation(known);
    // Stations were added in ascending order, so the current one need not be the one that answered
    // last.
    if (!history_.empty()) {
        ComboStation_->setCurrentIndex(
            ComboStation_->findData(int(history_.at(history_.size() - 1).station)));
    }

    redrawTimer_->setSingleShot(true);
    connect(redrawTimer_, &QTimer::timeout, this, &TrendWindow::redraw);
    connect(ComboStation_, &QComboBox::currentIndexChanged, this, &TrendWindow::redraw);
    connect(ComboSpan_, &QComboBox::currentIndexChanged, this, [this] {
        // A new span keeps the newest end of what is shown.
        if (!following()) setTimeRange(std::max(toMs_ - spanMs(), qint64(0)), toMs_);
        redraw();
    });
    connect(chkFollow_, &QCheckBox::toggled, this, &TrendWindow::redraw);
    connect(lstPoints_, &PointChecklist::toggled, this, [this] { scheduleRedraw(); });
    connect(lstPoints_, &PointChecklist::allShown, this, &TrendWindow::redraw);
    connect(cmdSavePng_, &QPushButton::clicked, this, &TrendWindow::cmdSavePng_Click);
    connect(cmdSaveCsv_, &QPushButton::clicked, this, &TrendWindow::cmdSaveCsv_Click);
    connect(scrTime_, &QScrollBar::valueChanged, this, &TrendWindow::scrollTo);
    redraw();
}

TrendWindow::~TrendWindow() = default;

// The chart takes ownership of the axes, the series and the curves item, and the view takes the
// chart. The axes have to be in the chart before a series can attach to them.
void TrendWindow::buildChart() {
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    timeAxis_ = new QDateTimeAxis;
    timeAxis_->setTickCount(7);
    valueAxis_ = new QValueAxis;
    valueAxis_->setLabelFormat(QStringLiteral("%.2f"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    // The series are empty: they give the legend its names and colours, the curves item draws.
    for (int point = 0; point < kValueBoxCount; ++point) {
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("%1#").arg(point + 1));
        series->setPen(QPen(PointColor(point), 2));
        chart_->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(valueAxis_);
        series_[size_t(point)] = series;
    }
    curves_ = new TrendCurves(chart_, timeAxis_, valueAxis_);
    // The view lets go of the chart it started with rather than deleting it.
    QChart* const first = chartView_->chart();
    chartView_->setChart(chart_);
    delete first;
    chartView_->setMinimumSize(400, 250);
    // The curves are cut to the plot's width in pixels, so a new width needs a new cut. The item
    // takes the new area at once, and the timer gathers the many steps of a resize into fewer
    // redraws.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        curves_->plotAreaChanged();
        scheduleRedraw();
    });
    connect(timeAxis_, &QDateTimeAxis::rangeChanged, this, [this](QDateTime min, QDateTime max) {
        // setTimeRange changes this axis too; without the flag its own change would switch
        // following off.
        if (movingAxes_) return;
        // The user zoomed with the mouse: stay where the user looks.
        fromMs_ = min.toMSecsSinceEpoch();
        toMs_ = max.toMSecsSinceEpoch();
        // Unchecking the box redraws at once from fromMs_ and toMs_, so both must already hold the
        // user's range.
        setFollowing(false);
        scheduleRedraw();
    });
}

void TrendWindow::add(const LiveValues& values) {
    history_.add(values);
    readAdded(values.station);
}

// knownStations_ is sorted and matches the rows of the box, so a place in one is the row in the
// other. Insert into both together. A station already known changes nothing.
void TrendWindow::addStation(int station) {
    if (std::binary_search(knownStations_.begin(), knownStations_.end(), station)) return;
    const auto place = std::lower_bound(knownStations_.begin(), knownStations_.end(), station);
    const int row = int(place - knownStations_.begin());
    knownStations_.insert(place, station);
    ComboStation_->insertItem(row, QString::number(station), station);
    if (ComboStation_->currentIndex() < 0) ComboStation_->setCurrentIndex(row);
}

// Expects the read to be in the history already, as add() sees to; the newest entry is compared
// with the shown range below.
void TrendWindow::readAdded(int station) {
    if (history_.empty()) return;
    addStation(station);
    // Looking back: a newer read changes nothing shown but the scroll bar's reach.
    if (!following() && history_.at(history_.size() - 1).msecs > toMs_) {
        updateScrollBar();
        return;
    }
    // Following, the picture only changes once the newest value has moved a pixel column, so
    // a day on the screen is redrawn about once a minute, not at every read.
    const int columns = std::max(1, int(chart_->plotArea().width()));
    // Ten minutes over 800 columns give 750 ms a column; 24 hours give 108000 ms, which the clamp
    // cuts to a minute. When looking back, a read inside the range gives 0 and so the shortest
    // delay, kRedrawDelayMs.
    const qint64 columnMs = following() ? spanMs() / columns : 0;
    scheduleRedraw(int(std::clamp<qint64>(columnMs, kRedrawDelayMs, 60 * 1000)));
}

// The earlier deadline wins: a pending redraw that is due sooner stays, and a later one is brought
// forward. A steady stream of reads therefore cannot keep putting the redraw off.
void TrendWindow::scheduleRedraw(int delayMs) {
    if (redrawTimer_->isActive() && redrawTimer_->remainingTime() <= delayMs) return;
    redrawTimer_->start(delayMs);
}

// Brings everything on show up to date in one go: the range, the legend, the curves, the value
// scale and the scroll bar. The range comes first because the cut, the scale and the bar all read
// fromMs_ and toMs_.
void TrendWindow::redraw() {
    // This redraw covers whatever a pending one was meant to show.
    redrawTimer_->stop();
    if (following()) {
        const qint64 newest = newestMs();
        setTimeRange(newest - spanMs(), newest);
    } else {
        // The range stays, but going through setTimeRange puts the axis and its label format in
        // step with it.
        setTimeRange(fromMs_, toMs_);
    }
    const std::vector<int> points = shownPoints();
    for (int point = 0; point < kValueBoxCount; ++point) {
        const bool shown = std::find(points.begin(), points.end(), point) != points.end();
        for (QLegendMarker* marker : chart_->legend()->markers(series_[size_t(point)])) {
            marker->setVisible(shown);
        }
    }
    std::vector<TrendCurves::Curve> curves;
    const int columns = std::max(1, int(chart_->plotArea().width()));
    // With no station chosen the list stays empty, which also clears curves drawn before.
    if (station() >= 0) {
        std::vector<TrendRuns> runs =
            TrendCurveSet(history_, station(), points, fromMs_, toMs_, columns);
        for (size_t k = 0; k < points.size(); ++k) {
            // Element k of the runs belongs to points[k], so each curve gets the colour its legend
            // entry has.
            curves.push_back({PointColor(points[k]), std::move(runs[k])});
        }
    }
    // Has to come before setCurves, which takes the curves away by move.
    fitValueAxis(curves);
    curves_->setCurves(std::move(curves));
    updateScrollBar();
}

// The one place that stores the range and moves the time axis, so the two stay in step. It neither
// cuts the curves again nor touches the scroll bar; callers redraw for that.
void TrendWindow::setTimeRange(qint64 fromMs, qint64 toMs) {
    // An empty or reversed range becomes one second, as an axis needs some width.
    if (toMs <= fromMs) toMs = fromMs + 1000;
    fromMs_ = fromMs;
    toMs_ = toMs;
    movingAxes_ = true;
    const qint64 span = toMs - fromMs;
    // Labels get coarser as the span grows: ten minutes show seconds, two hours show hours and
    // minutes, and 24 hours add the day because they can cross midnight.
    timeAxis_->setFormat(span <= 3600 * 1000       ? QStringLiteral("HH:mm:ss")
                         : span <= 6 * 3600 * 1000 ? QStringLiteral("HH:mm")
                                                   : QStringLiteral("MM-dd HH:mm"));
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(fromMs),
                        QDateTime::fromMSecsSinceEpoch(toMs));
    movingAxes_ = false;
}

// Scales the value axis to the points inside the shown range. With none there it falls back to 0
// to 1.
void TrendWindow::fitValueAxis(const std::vector<TrendCurves::Curve>& curves) {
    double low = 0;
    double high = 0;
    bool any = false;
    for (const auto& curve : curves) {
        for (const auto& run : curve.runs) {
            for (const QPointF& point : run) {
                // The curves also hold a read beyond each edge; counting those would stretch the
                // scale for values that are not in view.
                if (point.x() < double(fromMs_) || point.x() > double(toMs_)) continue;
                low = any ? std::min(low, point.y()) : point.y();
                high = any ? std::max(high, point.y()) : point.y();
                any = true;
            }
        }
    }
    if (!any) {
        low = 0;
        high = 1;
    }
    // Some room above and below, and a flat curve still gets a scale.
    const double margin = high > low ? (high - low) * 0.05 : 1.0;
    movingAxes_ = true;
    valueAxis_->setRange(low - margin, high + margin);
    valueAxis_->applyNiceNumbers();
    movingAxes_ = false;
}

// The bar counts whole seconds from the oldest time to the start of the shown range. An hour of
// reads with the last ten minutes on show gives a range of 0 to 3000, a page of 600 and a value of
// 3000.
void TrendWindow::updateScrollBar() {
    // Otherwise setting the value would call scrollTo, which switches following off.
    const QSignalBlocker blocker(scrTime_);
    // The shown range may reach past the reads on either side; taking it into both ends keeps the
    // bar's value from going negative.
    const qint64 oldest = history_.empty() ? fromMs_ : std::min(history_.at(0).msecs, fromMs_);
    const qint64 newest = std::max(newestMs(), toMs_);
    const qint64 span = toMs_ - fromMs_;
    scrTime_->setRange(0, int(std::max<qint64>(0, (newest - oldest - span) / 1000)));
    scrTime_->setPageStep(int(std::max<qint64>(1, span / 1000)));
    scrTime_->setValue(int((fromMs_ - oldest) / 1000));
}

// Turns a bar position back into a range of the same length: with ten minutes on show, 1200 gives
// 20 to 30 minutes after the oldest time. That oldest time must be worked out as in
// updateScrollBar, or the picture would jump.
void TrendWindow::scrollTo(int second) {
    const qint64 oldest = history_.empty() ? fromMs_ : std::min(history_.at(0).msecs, fromMs_);
    const qint64 span = toMs_ - fromMs_;
    setTimeRange(oldest + qint64(second) * 1000, oldest + qint64(second) * 1000 + span);
    // Comes after the range is set, since unchecking the box redraws from the stored range
    // straight away.
    setFollowing(false);
    scheduleRedraw();
}

bool TrendWindow::following() const {
    return chkFollow_->isChecked();
}

// The check box is the only store of this state. Its toggled signal comes only on a real change,
// so repeating the same value causes no redraw.
void TrendWindow::setFollowing(bool follow) {
    chkFollow_->setChecked(follow);
}

// Gives -1 while no station is in the box, which redraw takes as nothing to draw.
int TrendWindow::station() const {
    return ComboStation_->currentIndex() < 0 ? -1 : ComboStation_->currentData().toInt();
}

void TrendWindow::showPoints(const std::vector<int>& points) {
    lstPoints_->setPoints(points);
    redraw();
}

std::vector<int> TrendWindow::shownPoints() const {
    return lstPoints_->points();
}

qint64 TrendWindow::fromMs() const {
    return fromMs_;
}

qint64 TrendWindow::toMs() const {
    return toMs_;
}

// Following has to be off by the time of the last redraw, or that would put the range back to the
// newest read.
void TrendWindow::zoomTo(qint64 fromMs, qint64 toMs) {
    setFollowing(false);
    setTimeRange(fromMs, toMs);
    redraw();
}

// The right edge while following is the time of the newest read of any station, not the present;
// the clock counts only while the history is empty.
qint64 TrendWindow::newestMs() const {
    return history_.empty() ? now_() : history_.at(history_.size() - 1).msecs;
}

// The box holds seconds as item data: 600 becomes 600000 ms.
qint64 TrendWindow::spanMs() const {
    return ComboSpan_->currentData().toLongLong() * 1000;
}

void TrendWindow::cmdSavePng_Click() {
    save(tr("保存图片"), QStringLiteral("png"), tr("PNG 图片 (*.png)"), [this] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Empty bytes tell save() that no picture was made, even if part of one was already
        // written to the buffer.
        if (!chartView_->grab().toImage().save(&buffer, "PNG")) bytes.clear();
        return bytes;
    });
}

// Saves the chosen station's ticked points over the whole history, not just the range on show.
void TrendWindow::cmdSaveCsv_Click() {
    save(tr("保存数据"), QStringLiteral("csv"), tr("CSV 文件 (*.csv)"), [this] {
        // There is no first or last read to take times from, so the file gets the header alone.
        if (history_.empty()) return TrendCsvFile({});
        return TrendCsvFile(TrendCsvLines(history_, station(), shownPoints(), history_.at(0).msecs,
                                          history_.at(history_.size() - 1).msecs));
    });
}

// Returns true only when the file was written. A cancelled dialog gives false without a message,
// while a failure gives false after a warning. The bytes are made once a name is chosen, so
// cancelling costs no rendering.
bool TrendWindow::save(const QString& title, const QString& suffix, const QString& filter,
                       const std::function<QByteArray()>& bytes) {
    const QString suggested = QDir::home().filePath(
        QStringLiteral("trend-%1-%2.%3")
            .arg(std::max(station(), 0))
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")), suffix));
    const QString path =
        chooser_.askSaveName(this, {title, QString(), suggested, filter, QString()})
            .value_or(QString());
    if (path.isEmpty()) return false;
    const QByteArray content = bytes();
    QString why;
    // Only the picture can end up here, as CSV content has at least its header.
    if (content.isEmpty()) {
        why = tr("图片没有生成");
    } else if (WriteWholeFile(path, content, &why)) {
        lblSaved_->setFullText(tr("已保存：%1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    messages_.show({tr("“%1”没有保存：%2").arg(QDir::toNativeSeparators(path), why), tr("趋势图"),
                    Message::Icon::Warning});
    return false;
}
