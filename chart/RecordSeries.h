#pragma once

#include "Record.h"
#include "RecordTextSource.h"
#include "RecorderModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

/// The points of a record the chart draws: the built recorder's.
inline constexpr int kChartPoints = kBuiltRecorder.points;
/// The value a record holds for a point without a sensor: "-00.01".
inline constexpr qint32 kMissingSensor = -1;
/// Dates further apart than this many record intervals leave a gap in the curves.
inline constexpr int kGapIntervals = 3;
/// The highest record number a text export line may carry: a download numbers its records
/// from 1, and the recorder's memory holds far fewer. A line with a higher one is no record.
inline constexpr int kHighestRecordNumber = 9'999'999;

/// One record as the chart draws it.
struct ChartRecord {
    int number = 0;    ///< its number in the record text, as the text export writes it
    qint64 msecs = 0;  ///< its date, as UTC ms since the epoch (a date has no zone)
    QString date;      ///< as the text export writes it: "2026-12-05 09:30"
    std::array<qint32, kChartPoints> hundredths{};
    bool gapBefore = false;  ///< records are missing before it, or its date jumps
};

/// The records of one download or one text export, in their order, with the lines that could
/// not be taken.
struct RecordSeries {
    std::vector<ChartRecord> records;
    /// Each line or record left out, named with its place and why, for the user.
    QStringList skipped;
    /// The usual step between two records' dates (the recorder's interval); 0 when unknown.
    qint64 intervalMs = 0;

    bool empty() const { return records.empty(); }
    /// The earliest and the latest date of all the records, wherever they stand: a clock set
    /// back leaves records out of date order. 0 for no records.
    qint64 earliestMs() const;
    qint64 latestMs() const;
    /// Whether the records' dates fall in more than one year.
    bool spansYears() const;
};

/// The records of a record text as the download left it in txtReceive, through the exports'
/// own parse. A record whose values run out, or whose date is not a date, is skipped and
/// named, as the text export leaves it out.
RecordSeries SeriesFromRecordText(const QString& recordText);

/// The records a download decoded, numbered as the memory numbers them: a record the download
/// lacks is a gap. A record whose date is not a date is skipped and named.
RecordSeries SeriesFromRecords(const std::vector<Record>& records);

/// The downloaded records of source while its text is theirs, else its text parsed.
RecordSeries SeriesFromRecordSource(const RecordTextSource& source);

/// The records of a text export file (one `"date values@number"` line each, as
/// "导出数据为记事本TXT" writes them). A damaged line, or one whose number lies outside 0 to
/// kHighestRecordNumber, is skipped and named by its line number.
RecordSeries SeriesFromTextExport(const QByteArray& file);

/// Marks the gaps and finds the interval: the median step between dates of neighbouring
/// records; a gap where a record number is skipped, or the date goes back or jumps by more
/// than kGapIntervals intervals.
void MarkGaps(RecordSeries& series);

/// The date text of msecs as a record shows it ("2026-12-05 09:30").
QString ChartDateText(qint64 msecs);
