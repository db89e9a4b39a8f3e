/*
 * Formats one period outside the limits as a line of tab-separated columns, with "-" wherever a
 * value is missing so that later columns keep their place.
 */
#include "OutsidePeriodLines.h"

#include "AlarmTexts.h"
#include "ValueDecoder.h"

#include <QStringList>

namespace OutsidePeriodLines {

namespace {

// A record's date has minutes: as the text export writes it.
QString When(int record, const QDateTime& time) {
    // A number of 0 or less stands for no record, and both of its columns get a dash.
    if (record <= 0) return QStringLiteral("-\t-");
    return QStringLiteral("%1\t%2").arg(record).arg(
        time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-"));
}

}  // namespace

// Seven entries make ten columns, as each When fills two. The line has no line break at its end;
// the caller must add it.
QString Line(const OutsidePeriod& period) {
    return QStringList{QString::number(period.point),
                       OutsideStateName(period.limit),
                       period.limitValue ? LimitText(*period.limitValue) : QStringLiteral("-"),
                       FormatValue(period.extreme),
                       When(period.firstRecord, period.firstOutside),
                       When(period.raisedRecord, period.raisedAt),
                       When(period.clearedRecord, period.clearedAt)}
        .join(QLatin1Char('\t'));
}

}  // namespace OutsidePeriodLines
