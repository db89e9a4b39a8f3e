/*
 * Loads records from the download text, a text export or the archive and shows them as a chart
 * with a table of figures. The three sources meet in present(), which replaces series_ and resets
 * the chart to the whole span; the chart keeps a pointer to that member. From there the flow is by
 * signal: a change of the chart's view comes back as viewChanged, which recomputes stats_ for the
 * dates on screen and refills the table. The chosen limits reach the chart through shade(), whose
 * spans return as marks in that table. Saving uses the same series and view.
 */
#include "RecordChartWindow.h"

#include "ArchiveChartRow.h"
#include "CurvePaint.h"
#include "ElidedLabel.h"
#include "FileChooser.h"
#include "FileErrors.h"
#include "Messages.h"
#include "PointChecklist.h"
#include "Record.h"
#include "RecordChartWidget.h"
#include "RecordCsv.h"
#include "RecordCurves.h"
#include "RecordOutside.h"
#include "WholeFileWrite.h"
#include "WidgetNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// A text export of the recorder's memory is well under a megabyte; anything far larger is
// not one, and is not read into memory whole.
constexpr qint64 kLargestFile = 64LL * 1024 * 1024;

QString Title() {
    return QCoreApplication::translate("RecordChartWindow", "记录曲线");
}

QString Caption(qint32 hundredths) {
    return FormatHundredths(hundredths);
}

}  // namespace

RecordChartWindow::RecordChartWindow(Messages& messages, FileChooser& chooser, QWidget* parent)
    : QWidget(parent, Qt::Window),
      messages_(messages),
      chooser_(chooser),
      cmdOpen_(Named(new QPushButton(tr("打开…")), QStringLiteral("cmdOpen"))),
      cmdSavePng_(Named(new QPushButton(tr("保存图片")), QStringLiteral("cmdSavePng"))),
      cmdSaveCsv_(Named(new QPushButton(tr("保存数据")), QStringLiteral("cmdSaveCsv"))),
      ComboLimits_(Named(new QComboBox, QStringLiteral("ComboLimits"))),
      archiveRow_(new ArchiveChartRow(
          [this](RecordSeries series, const QString& source, const QString& name) {
              // Quiet: when the series is empty the row gets false and no box is shown from here.
              return present(std::move(series), source, name, true);
          },
          [this](const QString& text) {
              messages_.show({text, Title(), Message::Icon::Information});
          })),
      lblSource_(Named(new ElidedLabel(Qt::ElideMiddle), QStringLiteral("lblSource"))),
      lblSkipped_(Named(new QLabel, QStringLiteral("lblSkipped"))),
      lstPoints_(new PointChecklist(kChartPoints, PointColor)),
      chart_(Named(new RecordChartWidget, QStringLiteral("chartView"))),
      lblCursor_(Named(new ElidedLabel(Qt::ElideRight), QStringLiteral("lblCursor"))),
      tblStats_(Named(new QTableWidget, QStringLiteral("tblStats"))),
      lblSaved_(Named(new ElidedLabel(Qt::ElideMiddle), QStringLiteral("lblSaved"))) {
    setObjectName(QStringLiteral("frmRecordChart"));
    setWindowTitle(Title());
    title_ = Title();
    // The data of an entry is the station's address; 0 stands for no shading, and setLimits keeps
    // this entry in place.
    ComboLimits_->addItem(tr("不按限值"), 0);
    ComboLimits_->setToolTip(tr("按哪台记录仪的报警限值标出超限的时段（“报警限值…”中设定）"));
    auto* limitsLabel = Named(new QLabel(tr("限值")), QStringLiteral("lblLimits"));
    Label(limitsLabel, ComboLimits_);

    // The mark beside the point, where a narrow window still shows it.
    const QStringList headers{tr("测点"),   tr("标记"),     tr("最小值"), tr("出现时间"),
                              tr("最大值"), tr("出现时间"), tr("平均值")};
    tblStats_->setColumnCount(int(headers.size()));
    tblStats_->setHorizontalHeaderLabels(headers);
    tblStats_->verticalHeader()->hide();
    tblStats_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tblStats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblStats_->setSelectionMode(QAbstractItemView::NoSelection);
    tblStats_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    lblSkipped_->setWordWrap(true);
    lblSkipped_->setStyleSheet(QStringLiteral("color: #a00000"));
    lblSkipped_->hide();
    // The layout ignores the label's own width, so a long path does not force the window wider.
    lblSource_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblSaved_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCursor_->setFullText(tr("拖选或滚轮缩放，右键缩小，方向键移动"));

    auto* top = new QHBoxLayout;
    top->addWidget(cmdOpen_);
    top->addWidget(lblSource_, 1);
    top->addWidget(lblSaved_, 1);
    top->addWidget(limitsLabel);
    top->addWidget(ComboLimits_);
    top->addWidget(cmdSavePng_);
    top->addWidget(cmdSaveCsv_);
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 3);
    grid->addWidget(archiveRow_, 1, 0, 1, 3);
    grid->addWidget(lblSkipped_, 2, 0, 1, 3);
    lstPoints_->placeIn(*grid, 3, 0);
    grid->addWidget(chart_, 3, 1);
    grid->addWidget(lblCursor_, 4, 1);
    grid->addWidget(tblStats_, 3, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    resize(1280, 640);

    connect(cmdOpen_, &QPushButton::clicked, this, &RecordChartWindow::cmdOpen_Click);
    connect(cmdSavePng_, &QPushButton::clicked, this, &RecordChartWindow::cmdSavePng_Click);
    connect(cmdSaveCsv_, &QPushButton::clicked, this, &RecordChartWindow::cmdSaveCsv_Click);
    connect(lstPoints_, &PointChecklist::toggled, this, &RecordChartWindow::pointsChanged);
    connect(lstPoints_, &PointChecklist::allShown, this, &RecordChartWindow::pointsChanged);
    connect(chart_, &RecordChartWidget::viewChanged, this, &RecordChartWindow::viewChanged);
    connect(ComboLimits_, &QComboBox::currentIndexChanged, this, &RecordChartWindow::shade);
    connect(chart_, &RecordChartWidget::hovered, this, [this](int index) {
        // -1 leaves the text alone, so the last record named, or at first the hint on the
        // gestures, stays when the pointer goes off the plot.
        if (index >= 0) lblCursor_->setFullText(recordCaption(index));
    });
    // After the connections, so that this first viewChanged already reaches the table. The pointer
    // stays good for later loads, as they assign into series_.
    chart_->setSeries(&series_, RecordChartView::Whole(series_, Title()));
}

RecordChartWindow::~RecordChartWindow() = default;

bool RecordChartWindow::showRecordText(const RecordTextSource& recordText) {
    const QString downloaded = tr("下载的记录");
    return present(SeriesFromRecordSource(recordText), downloaded, downloaded);
}

bool RecordChartWindow::openFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages_.show({tr("“%1”打不开：%2").arg(shown, FileErrors::Reason(file)), Title(),
                        Message::Icon::Warning});
        return false;
    }
    if (file.size() > kLargestFile) {
        messages_.show(
            {tr("“%1”太大，不是记录的文本文件。").arg(shown), Title(), Message::Icon::Warning});
        return false;
    }
    // Remembered before the text is parsed, so even a file without records sets where the next
    // dialog starts.
    lastFolder_ = QFileInfo(path).absolutePath();
    return present(SeriesFromTextExport(file.readAll()), shown, QFileInfo(path).fileName());
}

void RecordChartWindow::setArchive(const QString& programFolder,
                                   std::function<QString()> recorderName) {
    archiveRow_->setArchive(programFolder, std::move(recorderName));
}

bool RecordChartWindow::showArchive() {
    // The recorders have to be listed before one can be shown; without any, the chart stays as it
    // is.
    if (!archiveRow_->refresh()) return false;
    return archiveRow_->cmdShowArchive_Click();
}

// An empty series returns false and leaves chart, title and table as they were. Otherwise the
// order counts: series_ and spansYears_ come before setSeries, whose signal fills the table from
// both, and title_ comes before shade(), which writes it onto the chart.
bool RecordChartWindow::present(RecordSeries series, const QString& source, const QString& name,
                                bool quiet) {
    if (series.empty()) {
        if (quiet) return false;
        QString text = tr("%1里没有可以画的记录。").arg(source);
        if (!series.skipped.isEmpty()) {
            // Five reasons at most keep the box short: seven skipped give five lines and then
            // “……”.
            text += QLatin1Char('\n') + series.skipped.mid(0, 5).join('\n');
            if (series.skipped.size() > 5) text += QLatin1Char('\n') + tr("……");
        }
        messages_.show({text, Title(), Message::Icon::Warning});
        return false;
    }
    series_ = std::move(series);
    source_ = source;
    // Asked for every time in the table; a year of the archive is half a million records.
    spansYears_ = series_.spansYears();
    QString shown =
        tr("%1：%2 条记录，%3 至 %4")
            .arg(source)
            .arg(series_.records.size())
            .arg(ChartDateText(series_.earliestMs()), ChartDateText(series_.latestMs()));
    // The archive's records span downloads and clears: where some never reached it shows.
    if (quiet) {
        // Counts places, not lost records: a record with gapBefore is one place.
        const auto gaps = std::count_if(series_.records.begin(), series_.records.end(),
                                        [](const ChartRecord& record) { return record.gapBefore; });
        shown += gaps > 0 ? tr("，缺记录 %1 处").arg(gaps) : tr("，无缺记录");
    }
    lblSource_->setFullText(shown);
    if (series_.skipped.isEmpty()) {
        lblSkipped_->hide();
    } else {
        // The first few named, every one in the tool tip.
        const QStringList first = series_.skipped.mid(0, 3);
        QString named = first.join(tr("；"));
        if (series_.skipped.size() > first.size()) named += tr("……");
        const QString text = tr("跳过 %1 处（%2）").arg(series_.skipped.size()).arg(named);
        lblSkipped_->setText(text);
        // A file that is no export at all could name thousands: the tool tip stays readable.
        constexpr int kNamed = 40;
        QString all = series_.skipped.mid(0, kNamed).join('\n');
        // With 45 skipped, the label names three, the tool tip forty, and “另有 5 处” follows them.
        if (series_.skipped.size() > kNamed) {
            all += tr("\n……另有 %1 处").arg(series_.skipped.size() - kNamed);
        }
        lblSkipped_->setToolTip(all);
        lblSkipped_->show();
    }
    // The window and the picture are named for the records shown.
    const QString title = Title() + QStringLiteral(" — ") + name;
    setWindowTitle(title);
    title_ = title;
    RecordChartView view = RecordChartView::Whole(series_, title);
    // The points ticked before are carried over into the new view, so the chart still agrees with
    // the list.
    view.points = chart_->view().points;
    chart_->setSeries(&series_, std::move(view));
    // The new view needs spans worked out for these records. setOutside signals once more, so the
    // table gets its marks too.
    shade();
    // fillStats fits the columns only when the number of rows changes, and new records can need
    // wider ones with the same rows.
    fitStats();
    return true;
}

void RecordChartWindow::setLimits(AlarmLimits limits, int station) {
    // Read before the list is emptied, which would lose the choice.
    const int before = limitsStation();
    limits_ = std::move(limits);
    {
        // Without the blocker, entries removed or added could call shade() on a half-filled list;
        // one call follows at the end instead.
        const QSignalBlocker blocker(ComboLimits_);
        while (ComboLimits_->count() > 1)
            ComboLimits_->removeItem(1);
        for (const auto& [address, own] : limits_.stations) {
            ComboLimits_->addItem(tr("设备 %1").arg(address), address);
        }
        // The recorder asked for, else the one chosen before, else the first there is.
        int chosen = ComboLimits_->findData(station);
        // With devices 1 and 2 listed, 2 chosen before and 5 asked for, 2 stays; had 2 gone as
        // well, the first device is taken. Asking for 0 already found the entry for no shading.
        if (chosen < 0 && before != 0) chosen = ComboLimits_->findData(before);
        if (chosen < 0) chosen = ComboLimits_->count() > 1 ? 1 : 0;
        ComboLimits_->setCurrentIndex(chosen);
    }
    shade();
}

int RecordChartWindow::limitsStation() const {
    return ComboLimits_->currentData().toInt();
}

void RecordChartWindow::shadeBy(int station) {
    const int index = ComboLimits_->findData(station);
    // An address that is not listed falls back to entry 0, no shading. When the entry changes, its
    // signal runs shade().
    ComboLimits_->setCurrentIndex(index < 0 ? 0 : index);
}

// The spans are worked out over the whole series, not just the dates on screen, so a zoom needs no
// new run; new records, new limits or another station do.
void RecordChartWindow::shade() {
    const int station = limitsStation();
    // The picture says by whose limits it is shaded.
    chart_->setOutside(
        station ? OutsideSpans(series_, station, limits_) : std::vector<OutsideSpan>{},
        station ? title_ + tr("（按设备 %1 的报警限值）").arg(station) : title_);
}

const RecordChartView& RecordChartWindow::view() const {
    return chart_->view();
}

void RecordChartWindow::showPoints(const std::vector<int>& points) {
    lstPoints_->setPoints(points);
    pointsChanged();
}

// The list decides which points are shown; setPoints then signals viewChanged, which brings the
// table's rows in line.
void RecordChartWindow::pointsChanged() {
    chart_->setPoints(lstPoints_->points());
}

void RecordChartWindow::zoomTo(qint64 fromMs, qint64 toMs) {
    chart_->zoomTo(fromMs, toMs);
}

// The plot's width in pixels is passed on too, so the result can change with the window's size as
// well as with the zoom.
std::vector<TrendRuns> RecordChartWindow::curves() const {
    const RecordChartView& shown = chart_->view();
    return RecordCurves(series_, shown.points, shown.fromMs, shown.toMs,
                        int(chart_->plotArea().width()));
}

void RecordChartWindow::viewChanged() {
    const RecordChartView& shown = chart_->view();
    // Only the dates on screen count, so the lowest, highest and mean values follow each zoom.
    stats_ = StatsOf(series_, shown.points, shown.fromMs, shown.toMs);
    fillStats();
}

void RecordChartWindow::fillStats() {
    // The cells are made once and only their texts change: a zoom refills the table.
    tblStats_->setUpdatesEnabled(false);
    const int rows = tblStats_->rowCount();
    // Rows cut off lose their cells, and added rows start without any. cell() below needs an item
    // in every column, so the loop creates them from the old count on.
    tblStats_->setRowCount(int(stats_.size()));
    for (int row = rows; row < int(stats_.size()); ++row)
        for (int column = 0; column < tblStats_->columnCount(); ++column)
            tblStats_->setItem(row, column, new QTableWidgetItem);
    const auto cell = [this](int row, int column, const QString& text, bool marked) {
        QTableWidgetItem* item = tblStats_->item(row, column);
        if (item->text() != text) item->setText(text);
        // Set each time, as a row may lose its marks or pass to another point; the empty brush
        // takes the colour away.
        item->setBackground(marked ? QBrush(QColor(255, 236, 179)) : QBrush());
    };
    for (size_t row = 0; row < stats_.size(); ++row) {
        const PointStats& stats = stats_[row];
        QStringList marks;
        if (stats.constant()) marks << tr("数值不变");
        if (stats.missingSensor()) marks << tr("缺传感器（-00.01）");
        marks << OutsideMarks(chart_->view(), stats.point);
        const bool marked = !marks.isEmpty();
        const int r = int(row);
        cell(r, 0, QStringLiteral("%1#").arg(stats.point + 1), marked);
        cell(r, 1, marks.join(tr("，")), marked);
        if (stats.count == 0) {
            // The point has no usable value in these dates. The cells are reused, so the old
            // figures have to be blanked.
            for (int column = 2; column < 7; ++column)
                cell(r, column, QString(), marked);
        } else {
            cell(r, 2, Caption(stats.lowest), marked);
            cell(r, 3, whenText(stats.lowestMs), marked);
            tblStats_->item(r, 3)->setToolTip(ChartDateText(stats.lowestMs));
            cell(r, 4, Caption(stats.highest), marked);
            cell(r, 5, whenText(stats.highestMs), marked);
            tblStats_->item(r, 5)->setToolTip(ChartDateText(stats.highestMs));
            // Written as the extremes are, to the hundredth: -0.0032 is "00.00", not "-0.00".
            cell(r, 6, Caption(qint32(std::llround(stats.mean))), marked);
        }
        tblStats_->item(r, 0)->setForeground(PointColor(stats.point));
    }
    // The widths hold still while zooming; they are fitted again when points are added or removed.
    if (rows != int(stats_.size())) fitStats();
    tblStats_->setUpdatesEnabled(true);
}

QString RecordChartWindow::whenText(qint64 msecs) const {
    // Month to minute keeps the table narrow; the year only where the records span several.
    const QString date = ChartDateText(msecs);
    // Drops the four digits of the year and the dash after them; fillStats puts the full date in
    // the tool tip.
    return spansYears_ ? date : date.mid(5);
}

void RecordChartWindow::fitStats() {
    // Wide enough for every column where the screen allows; the chart takes the rest.
    tblStats_->resizeColumnsToContents();
    // The scroll bar is counted even while hidden, so that it covers no column when it appears.
    int width = 2 * tblStats_->frameWidth() + tblStats_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < tblStats_->columnCount(); ++column)
        width += tblStats_->columnWidth(column);
    // A table that needs 500 pixels asks for 500, one that needs 900 only for 640, which leaves
    // the chart its room.
    tblStats_->setMinimumWidth(std::min(width, 640));
}

QString RecordChartWindow::recordCaption(int index) const {
    if (index < 0 || size_t(index) >= series_.records.size()) return {};
    const ChartRecord& record = series_.records[size_t(index)];
    QString text = tr("第 %1 条  %2")
                       .arg(record.number)
                       .arg(record.date.isEmpty() ? ChartDateText(record.msecs) : record.date);
    for (const int point : chart_->view().points)
        text += QStringLiteral("  %1#: %2")
                    .arg(point + 1)
                    .arg(Caption(record.hundredths[size_t(point)]));
    return text;
}

void RecordChartWindow::cmdOpen_Click() {
    const std::optional<QString> path = chooser_.askOpenName(
        this, {tr("打开记录文件"), lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_,
               QString(), QStringLiteral("txt (*.txt)"), QString()});
    // No path and an empty path both end the command without a message. openFile tells the user of
    // its failures itself, so its result is not used here.
    if (path && !path->isEmpty()) openFile(*path);
}

void RecordChartWindow::cmdSavePng_Click() {
    QSize size = chart_->size();
    // Below either limit both sides are replaced: 380 by 900 becomes 1200 by 600. The picture is
    // drawn anew from the view, so it has the zoom and shading on screen.
    if (size.width() < 400 || size.height() < 300) size = QSize(1200, 600);
    const QImage image = RecordChartImage(series_, chart_->view(), size);
    save(tr("保存图片"), QStringLiteral("png"), QStringLiteral("png (*.png)"), PngBytes(image));
}

void RecordChartWindow::cmdSaveCsv_Click() {
    // The points shown are passed on but no dates, so unlike the picture the data is not told of
    // the zoom.
    save(tr("保存数据"), QStringLiteral("csv"), QStringLiteral("csv (*.csv)"),
         RecordCsvFile(series_, chart_->view().points));
}

// The bytes are ready before the dialog opens, so what is written is what the window held at the
// click. False covers a cancelled dialog as well as a failure; only the failure shows a box.
bool RecordChartWindow::save(const QString& title, const QString& suffix, const QString& filter,
                             const QByteArray& bytes) {
    if (series_.empty()) {
        messages_.show({tr("还没有记录可以保存。"), Title(), Message::Icon::Information});
        return false;
    }
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    // The name takes the first record's date without its dashes, cut to eight digits.
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("records-%1.%2")
            .arg(ChartDateText(series_.records.front().msecs).remove(QLatin1Char('-')).left(8),
                 suffix));
    const std::optional<QString> chosen =
        chooser_.askSaveName(this, {title, QString(), suggested, filter, QString()});
    if (!chosen || chosen->isEmpty()) return false;
    const QString shown = QDir::toNativeSeparators(*chosen);
    QString why;
    // Stopped before Replace, so that no empty file takes the place of an earlier one.
    if (bytes.isEmpty()) {
        why = tr("图片没有生成");
    } else if (WholeFileWrite::Replace(*chosen, bytes, &why)) {
        lblSaved_->setFullText(tr("已保存：%1").arg(shown));
        return true;
    }
    messages_.show({tr("“%1”没有保存：%2").arg(shown, why), Title(), Message::Icon::Warning});
    return false;
}
