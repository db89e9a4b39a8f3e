/*
 * Builds the chart's series from three sources: the record text, records already decoded, and a
 * text export file. Each path checks its input record by record, puts those it cannot use into
 * skipped with a reason, and keeps the rest in the order given. MarkGaps must run last in each,
 * since the usual interval is known only once all records are in. Dates are held as milliseconds
 * with the recorder's clock taken as UTC, and are turned back into text the same way.
 */
#include "RecordSeries.h"

#include "RecordDecode.h"
#include "RecordParse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace {

struct Texts {
    // Gives the free functions below a tr() with the context "RecordSeries".
    Q_DECLARE_TR_FUNCTIONS(RecordSeries)
};

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// "2026-12-05 09:30" read field by field: QDateTime::fromString with a format costs more
// than all the rest of a record's parse.
std::optional<qint64> DateMs(QStringView text) {
    text = text.trimmed();
    // The length is tested first, so the indexes here and in number() stay inside the text.
    if (text.size() != 16 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':')) {
        return std::nullopt;
    }
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return -1;
            value = value * 10 + (text[i].unicode() - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    // A field that is no number is -1, which QDate would take for a year before Christ.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    // Catches what the field checks let through, such as 30 February or month 13.
    if (!date.isValid()) return std::nullopt;
    // UTC has no change to summer time, so the difference of two dates is the time the clock shows
    // between them.
    return QDateTime(date, QTime(hour, minute), QTimeZone::utc()).toMSecsSinceEpoch();
}

// "12.34", "-02.00": hundredths, or nothing for anything else.
std::optional<qint32> ValueHundredths(QStringView field) {
    const qsizetype dot = field.indexOf(QLatin1Char('.'));
    // A missing dot gives -1 and fails here too; exactly two digits must follow the dot.
    if (dot < 1 || field.size() - dot != 3) return std::nullopt;
    const bool negative = field.startsWith(QLatin1Char('-'));
    const QStringView whole = field.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
    const QStringView cents = field.mid(dot + 1);
    const auto digits = [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    // Six digits at most before the dot keep the result within 32 bits: 999999.99 becomes
    // 99,999,999.
    if (!digits(whole) || !digits(cents) || whole.size() > 6) return std::nullopt;
    // The sign is put on at the end, because a whole part of "-00" would lose it: "-02.50" gives
    // 250, then -250, and "-00.01" gives -1.
    const qint32 value = whole.toInt() * 100 + cents.toInt();
    return negative ? -value : value;
}

}  // namespace

qint64 RecordSeries::earliestMs() const {
    // There is no element to point at in an empty series, so it answers 0.
    if (records.empty()) return 0;
    return std::min_element(records.begin(), records.end(),
                            [](const auto& a, const auto& b) { return a.msecs < b.msecs; })
        ->msecs;
}

qint64 RecordSeries::latestMs() const {
    if (records.empty()) return 0;
    return std::max_element(records.begin(), records.end(),
                            [](const auto& a, const auto& b) { return a.msecs < b.msecs; })
        ->msecs;
}

bool RecordSeries::spansYears() const {
    const auto year = [](qint64 msecs) {
        return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()).date().year();
    };
    return !records.empty() && year(earliestMs()) != year(latestMs());
}

QString ChartDateText(qint64 msecs) {
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()).toString(kDateFormat);
}

RecordSeries SeriesFromRecordText(const QString& recordText) {
    RecordSeries series;
    const RecordParse parse = ParseRecordText(recordText, 0, kBuiltRecorder);
    for (const ParsedRecord& parsed : parse.records) {
        // Parts of the text that are no records are passed over without a message.
        if (!parsed.isRecord) continue;
        const QString date = parsed.date.trimmed();
        // The copy below reads kChartPoints values, so a shorter list must not get past here.
        if (!parsed.complete || parsed.hundredths.size() < size_t(kChartPoints)) {
            series.skipped << Texts::tr("第 %1 条记录：不完整").arg(parsed.number);
            continue;
        }
        const std::optional<qint64> msecs = DateMs(date);
        if (!msecs) {
            series.skipped
                << Texts::tr("第 %1 条记录：日期“%2”不是日期").arg(parsed.number).arg(date);
            continue;
        }
        ChartRecord record;
        record.number = parsed.number;
        record.msecs = *msecs;
        // Written anew from the time, so the date has the same form whichever source it came from.
        record.date = ChartDateText(*msecs);
        for (int point = 0; point < kChartPoints; ++point)
            record.hundredths[size_t(point)] = qint32(parsed.hundredths[size_t(point)]);
        series.records.push_back(std::move(record));
    }
    // A skipped record still shows as a gap: without record 6, record 7 no longer follows 5.
    MarkGaps(series);
    return series;
}

RecordSeries SeriesFromRecords(const std::vector<Record>& records) {
    RecordSeries series;
    series.records.reserve(records.size());
    for (const Record& record : records) {
        const std::optional<qint64> msecs = record.dateMs();
        if (!msecs) {
            series.skipped << Texts::tr("第 %1 条记录：日期“%2”不是日期")
                                  .arg(record.number)
                                  .arg(record.dateText());
            continue;
        }
        ChartRecord chart;
        chart.number = record.number;
        chart.msecs = *msecs;
        chart.date = ChartDateText(*msecs);
        // Points beyond the values a record has stay missing sensors, so their curves break
        // instead of falling to zero.
        chart.hundredths.fill(kMissingSensor);
        for (int p = 0; p < kChartPoints && p < int(record.values.size()); ++p)
            chart.hundredths[size_t(p)] = qint32(record.hundredths(p));
        series.records.push_back(std::move(chart));
    }
    MarkGaps(series);
    return series;
}

RecordSeries SeriesFromRecordSource(const RecordTextSource& source) {
    // Records at hand save parsing; a null pointer means the text has to be read itself.
    if (const std::vector<Record>* records = source.unchangedRecords(kChartPoints))
        return SeriesFromRecords(*records);
    return SeriesFromRecordText(source.text);
}

RecordSeries SeriesFromTextExport(const QByteArray& file) {
    RecordSeries series;
    const QString text = QString::fromUtf8(file);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        // Only notes the reason, with lines counted from 1; the caller must still leave the line.
        const auto skip = [&](const QString& why) {
            series.skipped << Texts::tr("第 %1 行：%2").arg(i + 1).arg(why);
        };
        // A line reads "date time value ... value@number" within double quotes.
        const qsizetype at = line.lastIndexOf(QLatin1Char('@'));
        if (line.size() < 2 || !line.startsWith(QLatin1Char('"')) ||
            !line.endsWith(QLatin1Char('"')) || at < 0) {
            skip(Texts::tr("不是记录行"));
            continue;
        }
        bool numbered = false;
        // Takes what lies between the @ and the closing quote: in a line of 10 characters with the
        // @ at 6, that is the 2 characters at 7 and 8.
        const int number = line.mid(at + 1, line.size() - at - 2).toInt(&numbered);
        // Empty parts are dropped, so several spaces in a row count as one.
        const QStringList fields = line.mid(1, at - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!numbered || fields.size() != 2 + kChartPoints) {
            skip(Texts::tr("不是完整的记录（应有日期、时间和 %1 个数值）").arg(kChartPoints));
            continue;
        }
        if (number < 0 || number > kHighestRecordNumber) {
            skip(Texts::tr("记录号 %1 不在 0 到 %2 之间").arg(number).arg(kHighestRecordNumber));
            continue;
        }
        const QString date = fields[0] + QLatin1Char(' ') + fields[1];
        const std::optional<qint64> msecs = DateMs(date);
        if (!msecs) {
            skip(Texts::tr("日期“%1”不是日期").arg(date));
            continue;
        }
        ChartRecord record;
        record.number = number;
        record.msecs = *msecs;
        record.date = ChartDateText(*msecs);
        bool good = true;
        // Stops at the first bad value, so a line gives one message and no half-filled record.
        for (int point = 0; point < kChartPoints && good; ++point) {
            const std::optional<qint32> value = ValueHundredths(fields[2 + point]);
            if (!value) {
                skip(Texts::tr("%1# 的数值“%2”不是数").arg(point + 1).arg(fields[2 + point]));
                good = false;
            } else {
                record.hundredths[size_t(point)] = *value;
            }
        }
        if (good) series.records.push_back(std::move(record));
    }
    MarkGaps(series);
    return series;
}

namespace {

// Neighbours by number, counted wide: a number may be as high as an int holds.
bool Follows(const ChartRecord& record, const ChartRecord& before) {
    return qint64(record.number) == qint64(before.number) + 1;
}

}  // namespace

void MarkGaps(RecordSeries& series) {
    auto& records = series.records;
    std::vector<qint64> steps;
    for (size_t i = 1; i < records.size(); ++i) {
        const qint64 step = records[i].msecs - records[i - 1].msecs;
        // Only neighbours by number with a later date count, so a missing record or a clock set
        // back does not distort the interval.
        if (Follows(records[i], records[i - 1]) && step > 0) steps.push_back(step);
    }
    series.intervalMs = 0;
    if (!steps.empty()) {
        // The median is not moved by a few long pauses: steps of 10, 10, 10 and 60 minutes give
        // 10. nth_element puts just that one place in order, which is all that is read.
        std::nth_element(steps.begin(), steps.begin() + qsizetype(steps.size() / 2), steps.end());
        series.intervalMs = steps[steps.size() / 2];
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (i == 0) {
            records[i].gapBefore = false;
            continue;
        }
        const qint64 step = records[i].msecs - records[i - 1].msecs;
        // An unbroken number is not enough: dates running backwards or a step too long for the
        // interval break the curve too. With an interval of 0, when no step was usable, the length
        // is not judged; two equal dates alone are no gap.
        records[i].gapBefore = !Follows(records[i], records[i - 1]) || step < 0 ||
                               (series.intervalMs > 0 && step > kGapIntervals * series.intervalMs);
    }
}
