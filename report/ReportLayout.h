#pragma once

#include "AlarmLimits.h"
#include "ArchiveRecord.h"
#include "OutsidePeriods.h"
#include "PeriodFigures.h"
#include "RecordPicture.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// What a report is made of: a recorder, a period and its records from the archive.
struct ReportSource {
    QString recorder;
    std::optional<int> station;
    /// The period asked, minutes of the recorder's own clock; an end not given is the
    /// records' own.
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    /// The period's records in date order, as the archive returns them.
    std::vector<ArchivedRecord> records;
    /// The limits the records are judged by, and the file they came from; nothing judges none.
    std::optional<AlarmLimits> limits;
    QString limitsFile;
    QString archive;  ///< where the records came from, for the first page
    QDateTime made;   ///< when the report is made: a period that ends later ends there
};

/// The page in points (1/72 inch): A4 landscape, so that a record's 20 values fit a line.
namespace ReportPage {
inline constexpr double kWidth = 841.89;
inline constexpr double kHeight = 595.28;
inline constexpr double kMargin = 36;
/// The band above the content that names the report and the page on every page.
inline constexpr double kHeaderHeight = 24;
inline constexpr double kContentWidth = kWidth - 2 * kMargin;
inline constexpr double kContentHeight = kHeight - 2 * kMargin - kHeaderHeight;
}  // namespace ReportPage

/// A table of the report, or the part of one that a page holds.
struct ReportTable {
    QString caption;  ///< with "（续）" on the pages after its first
    QStringList header;
    std::vector<double> widths;  ///< points, one a column
    /// The columns of numbers, set to the right; the others to the left.
    std::vector<bool> numbers;
    /// The rows of a small table; empty for the records table, whose cells come from
    /// ReportLayout::recordCells.
    std::vector<QStringList> rows;
    bool records = false;
    size_t first = 0;  ///< the records table: its first record (index into the period's)
    size_t count = 0;  ///< and how many this page holds

    size_t rowCount() const { return records ? count : rows.size(); }
};

/// One thing on a page, top to bottom.
struct ReportBlock {
    enum class Kind { Title, Text, Chart, Table };
    Kind kind = Kind::Text;
    double top = 0;  ///< points below the top of the content area
    double height = 0;
    QString text;  ///< Title, Text
    ReportTable table;
};

struct ReportSheet {
    std::vector<ReportBlock> blocks;
};

/// Row heights and type sizes of the report, in points.
namespace ReportType {
inline constexpr double kTitleSize = 16;
inline constexpr double kTextSize = 9;
inline constexpr double kTableSize = 7.5;
inline constexpr double kRecordSize = 6.5;
inline constexpr double kChartSize = 7;
inline constexpr double kTitleHeight = 28;
inline constexpr double kTextHeight = 14;
inline constexpr double kCaptionHeight = 18;
inline constexpr double kHeaderRowHeight = 13;
inline constexpr double kRowHeight = 12;
inline constexpr double kRecordRowHeight = 9.5;
/// Room left between two blocks.
inline constexpr double kGap = 8;
}  // namespace ReportType

/// The report laid out on its pages, before any painting: what each page shows and where.
struct ReportLayout {
    QString heading;  ///< the band above every page: recorder and period
    QString period;   ///< "2026-03-01 00:00 至 2026-03-31 23:59"
    std::vector<ArchivedRecord> records;
    RecordSeries series;  ///< the records as the chart draws them
    RecordChartView view;
    PeriodFigures figures;
    /// The times outside the limits, when limits were given and name the station.
    std::vector<OutsidePeriod> outside;
    /// The limits of the recorder's station, when given: the records table marks values
    /// beyond them.
    std::optional<StationLimits> limits;
    std::vector<ReportSheet> pages;

    /// The cells of the records table for record index: series, number, date, 20 values.
    QStringList recordCells(size_t index) const;
    /// Whether point (0..19) of record index lies beyond its limits.
    bool beyondLimit(size_t index, int point) const;
    /// "第 3 页，共 12 页".
    QString pageText(size_t page) const;
};

/// Lays the report out: the first page with the recorder, the period, what the records say
/// in brief and the chart; then each point's figures, the gaps, the times outside the limits
/// and the records, each table going on over as many pages as it needs, its header on each.
ReportLayout LayOutReport(ReportSource source);

/// A value in hundredths as the figures show it: "25.00", "-02.50".
QString ReportValue(qint64 hundredths);
/// A mean in hundredths, to two decimals: "25.07".
QString ReportMean(double hundredths);
/// A span of time in words: "2 小时 5 分钟".
QString ReportDuration(qint64 ms);
