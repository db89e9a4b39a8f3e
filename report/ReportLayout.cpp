/*
 * Turns a period's archived records into pages of positioned blocks, measured in points, with
 * nothing painted yet. LayOutReport derives figures, chart series and times outside the limits
 * from the records, builds text rows from them and hands these to a Flow, which stacks blocks down
 * a page and splits tables across pages. Blocks appear in the order the Flow receives them. The
 * layout keeps the records, and recordCells and beyondLimit read them later by index, so the
 * records table carries a range of indexes instead of cell texts.
 */
#include "ReportLayout.h"

#include "AlarmTexts.h"
#include "Record.h"
#include "RecordOutside.h"
#include "ReportTexts.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

using namespace ReportType;

// A minute of the recorder's clock as the chart keeps it: UTC ms of the wall-clock time.
qint64 ChartMsOf(const QDateTime& minute) {
    // Seconds and the time zone of the argument are dropped: 08:15:42 in any zone becomes 08:15
    // UTC, which compares directly with the record times in the figures.
    return QDateTime(minute.date(), QTime(minute.time().hour(), minute.time().minute()),
                     QTimeZone::utc())
        .toMSecsSinceEpoch();
}

// An invalid moment gives an empty text, so its table cell stays blank.
QString MinuteText(const QDateTime& moment) {
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// The rows of the table of gaps, and the records they lack in all.
struct GapRows {
    // Cells in the order of the gaps table's header: number, last record before, first record
    // after, records lacking, span.
    std::vector<QStringList> rows;
    qint64 missing = 0;
};

// Collects the gaps in time order: before the first record, between records, after the last. The
// two outer ones count only for an end that was asked for, since otherwise the period begins or
// ends at a record.
GapRows GapsOf(const PeriodFigures& figures, qint64 fromMs, qint64 toMs, bool fromGiven,
               bool toGiven) {
    GapRows gaps;
    const qint64 interval = figures.intervalMs;
    const auto add = [&](const QString& before, const QString& after, qint64 missing, qint64 span) {
        gaps.rows.push_back({QString::number(gaps.rows.size() + 1), before, after,
                             QString::number(missing), ReportDuration(span)});
        gaps.missing += missing;
    };
    // Without records there is no first or last time to measure from, and the divisions below need
    // an interval above zero.
    if (figures.records == 0 || interval <= 0) return gaps;
    // A period asked for that begins before its first record, or ends after its last,
    // lacks the records the interval would have put there.
    if (fromGiven && figures.firstMs - fromMs >= interval) {
        // Whole intervals are counted. With a 10-minute interval, a start at 00:00 and a first
        // record at 00:30, 30 / 10 gives 3 lacking records: 00:00, 00:10 and 00:20.
        add(ReportTexts::tr("（时段开始 %1）").arg(ChartDateText(fromMs)),
            ChartDateText(figures.firstMs), (figures.firstMs - fromMs) / interval,
            figures.firstMs - fromMs);
    }
    for (const RecordGap& gap : figures.gaps)
        add(ChartDateText(gap.afterMs), ChartDateText(gap.beforeMs), gap.missing,
            gap.beforeMs - gap.afterMs);
    // The same count at the other end: a last record at 23:30, an end at 23:59 and a 10-minute
    // interval give 29 / 10 = 2, for 23:40 and 23:50.
    if (toGiven && toMs - figures.lastMs >= interval) {
        add(ChartDateText(figures.lastMs),
            ReportTexts::tr("（时段结束 %1）").arg(ChartDateText(toMs)),
            (toMs - figures.lastMs) / interval, toMs - figures.lastMs);
    }
    return gaps;
}

// Blocks placed top to bottom, a table going on over the next page with its header.
class Flow {
public:
    // Opens the first page at once, so place() can rely on pages_ having a last element. The
    // vector is the caller's and must outlive the Flow.
    explicit Flow(std::vector<ReportSheet>& pages) : pages_(pages) { newPage(); }

    void newPage() {
        pages_.emplace_back();
        y_ = 0;
    }
    double left() const { return ReportPage::kContentHeight - y_; }

    void place(ReportBlock block) {
        // A block too tall for the rest of the page moves to a new one. On a page still empty it
        // is placed regardless, as another page would offer no more room and leave a blank one
        // behind.
        if (block.height > left() && y_ > 0) newPage();
        block.top = y_;
        y_ += block.height;
        pages_.back().blocks.push_back(std::move(block));
    }
    void text(const QString& text) {
        ReportBlock block;
        block.text = text;
        block.height = kTextHeight;
        place(std::move(block));
    }
    // Stops at the foot of the page, so left() does not go below zero.
    void gap() { y_ = std::min(ReportPage::kContentHeight, y_ + kGap); }

    // rows rows of rowHeight each; fill(part, first, count) sets a page's part of them.
    void table(const ReportTable& whole, size_t rows, double rowHeight,
               const std::function<void(ReportTable&, size_t, size_t)>& fill) {
        const double head = kCaptionHeight + kHeaderRowHeight;
        size_t done = 0;
        bool first = true;
        do {
            // Caption, header and at least one row stay together; with less room than that the
            // table starts on a new page.
            if (left() < head + rowHeight) newPage();
            // The clamp to zero matters because converting a negative double to size_t is
            // undefined.
            const size_t fits = size_t(std::max(0.0, (left() - head) / rowHeight));
            // At least one row is taken while rows remain, so the loop always advances. With no
            // rows count is 0, and the do loop still places one block holding just caption and
            // header.
            const size_t count = std::min(rows - done, std::max<size_t>(fits, 1));
            ReportBlock block;
            block.kind = ReportBlock::Kind::Table;
            // Each part starts from a fresh copy of the whole table, so the continuation mark is
            // added once and not piled up. The callers leave the rows out of whole and let fill
            // supply them, which keeps the copy small.
            block.table = whole;
            if (!first) block.table.caption += ReportTexts::tr("（续）");
            fill(block.table, done, count);
            block.height = head + double(count) * rowHeight;
            place(std::move(block));
            done += count;
            first = false;
        } while (done < rows);
    }

private:
    std::vector<ReportSheet>& pages_;
    double y_ = 0;
};

std::vector<double> Widths(std::initializer_list<double> widths) {
    return std::vector<double>(widths);
}

}  // namespace

QString ReportValue(qint64 hundredths) {
    return LimitText(hundredths);
}

QString ReportMean(double hundredths) {
    const double value = std::round(hundredths) / 100.0;
    return QString::number(value == 0 ? 0.0 : value, 'f', 2);
}

// Seconds are cut off and parts that are zero are left out: 1445 minutes give 1 day, 0 hours and 5
// minutes, shown as "1 天 5 分钟". A span under a minute still gives "0 分钟", because the list would
// otherwise be empty.
QString ReportDuration(qint64 ms) {
    const qint64 minutes = ms / 60000;
    const qint64 days = minutes / 1440;
    const qint64 hours = minutes % 1440 / 60;
    QStringList parts;
    if (days > 0) parts << ReportTexts::tr("%1 天").arg(days);
    if (hours > 0) parts << ReportTexts::tr("%1 小时").arg(hours);
    if (minutes % 60 > 0 || parts.isEmpty()) parts << ReportTexts::tr("%1 分钟").arg(minutes % 60);
    return parts.join(QLatin1Char(' '));
}

// The three leading cells must match the first three columns of the records table.
// PagePainter::record also counts on values starting at column 3 when it asks beyondLimit about
// them.
QStringList ReportLayout::recordCells(size_t index) const {
    const ArchivedRecord& archived = records[index];
    const Record& record = archived.record;
    QStringList cells;
    cells.reserve(3 + int(record.values.size()));
    cells << QString::number(archived.series) << QString::number(record.number)
          << record.dateText();
    for (int point = 0; point < int(record.values.size()); ++point)
        cells << FormatHundredths(record.hundredths(point));
    return cells;
}

bool ReportLayout::beyondLimit(size_t index, int point) const {
    if (!limits) return false;
    // Points are counted from 0 here and from 1 in the limits.
    const PointLimits* limit = limits->point(point + 1);
    const Record& record = records[index].record;
    // The range check has to come before the value is read: a record may hold fewer values than
    // the table has columns.
    if (!limit || point >= int(record.values.size())) return false;
    const qint64 value = record.hundredths(point);
    // The mark of a missing sensor is no measurement and is not compared with the limits.
    if (value == kNoSensorHundredths) return false;
    // A value equal to a limit is still within it: with a high limit of 2500 hundredths, 2500
    // passes and 2501 is beyond. A side without a limit is not tested.
    return (limit->high && value > *limit->high) || (limit->low && value < *limit->low);
}

QString ReportLayout::pageText(size_t page) const {
    return ReportTexts::tr("第 %1 页，共 %2 页").arg(page + 1).arg(pages.size());
}

ReportLayout LayOutReport(ReportSource source) {
    ReportLayout layout;
    // The records are moved out of source here, so everything below reads layout.records.
    layout.records = std::move(source.records);
    layout.series = ChartSeriesOf(layout.records);
    layout.figures = FiguresOf(layout.records);
    const PeriodFigures& figures = layout.figures;

    const qint64 fromMs = source.from ? ChartMsOf(*source.from) : figures.firstMs;
    qint64 toMs = source.to ? ChartMsOf(*source.to) : figures.lastMs;
    // The period's text is made before the end is cut below, so the heading names the end that was
    // asked for.
    layout.period = ReportTexts::tr("%1 至 %2").arg(ChartDateText(fromMs), ChartDateText(toMs));
    // Records cannot be missing from a time still to come.
    if (source.made.isValid()) toMs = std::min(toMs, std::max(fromMs, ChartMsOf(source.made)));

    const QString station =
        source.station ? QString::number(*source.station) : ReportTexts::tr("未知");
    // One arg() call with all three texts fills the markers in a single pass, so a recorder name
    // containing "%2" is not itself taken for a marker.
    layout.heading = ReportTexts::tr("记录报告　记录仪“%1”（站号 %2）　%3")
                         .arg(source.recorder, station, layout.period);

    // Stays null when no limits were given, the station is unknown, or the limits do not name it;
    // the judging below is then skipped.
    const StationLimits* limits =
        source.limits && source.station ? source.limits->station(*source.station) : nullptr;
    if (limits) {
        // Copied into the layout, because source ends with this call while beyondLimit is used
        // afterwards.
        layout.limits = *limits;
        std::vector<Record> plain;
        plain.reserve(layout.records.size());
        for (const ArchivedRecord& archived : layout.records)
            plain.push_back(archived.record);
        layout.outside = OutsidePeriods(plain, *source.station, *source.limits);
    }

    layout.view = RecordChartView::Whole(
        layout.series, ReportTexts::tr("记录仪“%1”　%2").arg(source.recorder, layout.period));
    // Replaces the view's own span with the period, so that time without records at either end
    // shows on the chart. The minimum width covers a period of no length, such as a single record
    // with no ends asked for.
    layout.view.fromMs = fromMs;
    layout.view.toMs = std::max(toMs, fromMs + kShortestSpanMs);
    if (limits) layout.view.outside = OutsideSpans(layout.series, *source.station, *source.limits);

    const GapRows gaps =
        GapsOf(figures, fromMs, toMs, source.from.has_value(), source.to.has_value());

    Flow flow(layout.pages);
    ReportBlock title;
    title.kind = ReportBlock::Kind::Title;
    title.text = ReportTexts::tr("记录报告：记录仪“%1”").arg(source.recorder);
    title.height = kTitleHeight;
    flow.place(title);
    flow.text(ReportTexts::tr("记录仪：%1　　站号：%2").arg(source.recorder, station));
    flow.text(ReportTexts::tr("时段：%1").arg(layout.period));
    QString records = ReportTexts::tr("记录：%1 条，最早 %2，最晚 %3")
                          .arg(figures.records)
                          .arg(ChartDateText(figures.firstMs), ChartDateText(figures.lastMs));
    if (figures.intervalMs > 0)
        records += ReportTexts::tr("；记录间隔 %1").arg(ReportDuration(figures.intervalMs));
    flow.text(records);
    flow.text(gaps.rows.empty() ? ReportTexts::tr("缺记录：没有")
                                : ReportTexts::tr("缺记录：%1 处，约 %2 条（见“缺记录”表）")
                                      .arg(gaps.rows.size())
                                      .arg(gaps.missing));
    // Three cases are told apart: no limits given, limits that cannot be applied to this recorder,
    // and limits applied. The first two say outright that nothing was judged, so an absent table
    // is not read as a good result.
    if (!source.limits) {
        flow.text(ReportTexts::tr("限值：未给出，不判断超限"));
    } else if (!limits) {
        flow.text(source.station ? ReportTexts::tr("限值：%1 中没有站号 %2 的限值，不判断超限")
                                       .arg(source.limitsFile, station)
                                 : ReportTexts::tr("限值：记录仪的站号未知，不判断超限"));
    } else {
        // Periods without a sensor share the list with the true excesses but are counted apart: 5
        // periods of which 2 lack a sensor are reported as 3 beyond the limits and 2 without
        // sensor.
        const auto noSensor =
            std::count_if(layout.outside.begin(), layout.outside.end(),
                          [](const OutsidePeriod& p) { return p.limit == AlarmLimit::NoSensor; });
        QString text = ReportTexts::tr("限值：%1，超出限值 %2 次")
                           .arg(source.limitsFile,
                                QString::number(qsizetype(layout.outside.size()) - noSensor));
        if (noSensor > 0) text += ReportTexts::tr("，缺传感器 %1 次").arg(noSensor);
        flow.text(text + ReportTexts::tr("（见“超出限值”表）"));
    }
    flow.text(
        ReportTexts::tr("档案：%1　　生成于 %2").arg(source.archive, MinuteText(source.made)));
    flow.gap();
    ReportBlock chart;
    chart.kind = ReportBlock::Kind::Chart;
    // The chart takes exactly what the lines above leave. The title (28), six lines (84) and the
    // gap (8) use 120 of 499.28 points, which leaves 379.28; another line of text shrinks the
    // chart by 14.
    chart.height = flow.left();
    flow.place(chart);

    // Each point's figures over the period.
    flow.newPage();
    std::vector<QStringList> pointRows;
    for (const PointStats& stats : figures.points) {
        QStringList marks;
        if (stats.constant()) marks << ReportTexts::tr("数值不变");
        // Missing sensors are not among these marks, as they have a column of their own.
        for (const AlarmLimit kind : {AlarmLimit::High, AlarmLimit::Low}) {
            const auto times = std::count_if(
                layout.outside.begin(), layout.outside.end(), [&](const OutsidePeriod& period) {
                    // stats.point counts from 0 and period.point from 1.
                    return period.point == stats.point + 1 && period.limit == kind;
                });
            if (times > 0)
                marks << ReportTexts::tr("%1 %2 次").arg(OutsideStateName(kind)).arg(times);
        }
        // A point without a single value has no lowest, highest or mean; dashes stand in their
        // place.
        const bool any = stats.count > 0;
        const QString none = QStringLiteral("—");
        pointRows.push_back(
            {QStringLiteral("%1#").arg(stats.point + 1), QString::number(stats.count),
             any ? ReportValue(stats.lowest) : none, any ? ChartDateText(stats.lowestMs) : none,
             any ? ReportValue(stats.highest) : none, any ? ChartDateText(stats.highestMs) : none,
             any ? ReportMean(stats.mean) : none, QString::number(stats.missing),
             marks.join(ReportTexts::tr("，"))});
    }
    ReportTable points;
    points.caption = ReportTexts::tr("各测点的最小值、最大值和平均值");
    points.header = QStringList{
        ReportTexts::tr("测点"),       ReportTexts::tr("记录数"),   ReportTexts::tr("最小值"),
        ReportTexts::tr("最小值时间"), ReportTexts::tr("最大值"),   ReportTexts::tr("最大值时间"),
        ReportTexts::tr("平均值"),     ReportTexts::tr("缺传感器"), ReportTexts::tr("备注")};
    // Widths, header, numbers and the cells of a row are matched by position, so a column added to
    // one has to be added to all four.
    points.widths = Widths({44, 54, 60, 100, 60, 100, 60, 60, 211.89});
    points.numbers = {false, true, true, false, true, false, true, true, false};
    // The returned function refers to the vector without copying it, so the rows must live until
    // flow.table returns.
    const auto fillRows = [](const std::vector<QStringList>& all) {
        return [&all](ReportTable& part, size_t first, size_t count) {
            part.rows.assign(all.begin() + qsizetype(first),
                             all.begin() + qsizetype(first + count));
        };
    };
    flow.table(points, pointRows.size(), kRowHeight, fillRows(pointRows));

    if (!gaps.rows.empty()) {
        flow.gap();
        ReportTable table;
        table.caption = ReportTexts::tr("缺记录");
        table.header = QStringList{ReportTexts::tr("序号"), ReportTexts::tr("缺记录前的最后一条"),
                                   ReportTexts::tr("缺记录后的第一条"), ReportTexts::tr("约缺条数"),
                                   ReportTexts::tr("相隔")};
        table.widths = Widths({44, 150, 150, 70, 120});
        table.numbers = {true, false, false, true, false};
        flow.table(table, gaps.rows.size(), kRowHeight, fillRows(gaps.rows));
    }

    if (limits) {
        flow.gap();
        std::vector<QStringList> outsideRows;
        for (const OutsidePeriod& period : layout.outside) {
            const QString limit = period.limitValue ? ReportValue(*period.limitValue) : QString();
            const bool sensor = period.limit == AlarmLimit::NoSensor;
            outsideRows.push_back({QStringLiteral("%1#").arg(period.point),
                                   OutsideStateName(period.limit), limit,
                                   sensor ? QStringLiteral("—") : ReportValue(period.extreme),
                                   MinuteText(period.firstOutside), MinuteText(period.raisedAt),
                                   period.open() ? ReportTexts::tr("时段结束时仍未恢复")
                                                 : MinuteText(period.clearedAt)});
        }
        // Limits that were applied but never exceeded get a line saying so in place of an empty
        // table.
        if (outsideRows.empty()) {
            flow.text(ReportTexts::tr("超出限值：时段内没有"));
        } else {
            ReportTable table;
            table.caption = ReportTexts::tr("超出限值（按 %1）").arg(source.limitsFile);
            table.header = QStringList{ReportTexts::tr("测点"),       ReportTexts::tr("超限"),
                                       ReportTexts::tr("限值"),       ReportTexts::tr("最远值"),
                                       ReportTexts::tr("第一条超出"), ReportTexts::tr("报警"),
                                       ReportTexts::tr("恢复")};
            table.widths = Widths({44, 64, 60, 60, 110, 110, 130});
            table.numbers = {false, false, true, true, false, false, false};
            flow.table(table, outsideRows.size(), kRowHeight, fillRows(outsideRows));
        }
    }

    // The records, a line each, from a page of their own.
    flow.newPage();
    ReportTable table;
    table.caption = ReportTexts::tr("记录");
    // Makes rowCount use count and the painter fetch cells through recordCells, so rows stays
    // empty however long the period is.
    table.records = true;
    table.header =
        QStringList{ReportTexts::tr("轮"), ReportTexts::tr("条号"), ReportTexts::tr("日期")};
    std::vector<double> widths{26, 38, 72};
    // 136 is the sum of the three widths above (26 + 38 + 72); the value columns share the
    // remaining 633.89 points equally. A change to one of those widths must be carried over here.
    const double value = (ReportPage::kContentWidth - 136) / kChartPoints;
    for (int point = 1; point <= kChartPoints; ++point) {
        table.header << QStringLiteral("%1#").arg(point);
        widths.push_back(value);
    }
    table.widths = widths;
    // An empty page has room for 49 records, (499.28 - 31) / 9.5 rounded down, so 100 records take
    // three pages of 49, 49 and 2.
    flow.table(table, layout.records.size(), kRecordRowHeight,
               [](ReportTable& part, size_t first, size_t count) {
                   part.first = first;
                   part.count = count;
               });
    return layout;
}
