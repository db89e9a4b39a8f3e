/*
 * Builds the translatable sentences and names for limits problems, alarms and point states. A
 * limits problem gets a prefix from Where, saying where it stands, followed by a sentence chosen
 * by its kind, and LimitsProblemsText joins several with newlines. The alarm functions choose by
 * the kind of limit, because the same numeric fields hold hundredths for a point's alarm and a
 * count of reads for a communication alarm. The functions keep no state, and how a problem's
 * fields are read depends on its kind.
 */
#include "AlarmTexts.h"

#include "AlarmLimits.h"
#include "LimitsFile.h"
#include "ValueDecoder.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Gives the free functions here a tr() whose translation context is "AlarmTexts"; renaming that
// context would orphan the existing translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(AlarmTexts)
};

using Kind = LimitsProblem::Kind;

// "第 12 行，设备 21 测点 3：": where in the file the problem stands, as far as it is known.
QString Where(const LimitsProblem& problem) {
    // Line, station and point count as unknown when they are 0 or less, and unknown parts are left
    // out: station 21 alone gives "设备 21：". Station and point share one part, parted by a space,
    // while the line is set off by a comma.
    QStringList parts;
    if (problem.line > 0) parts << Texts::tr("第 %1 行").arg(problem.line);
    QString row;
    if (problem.station > 0) row = Texts::tr("设备 %1").arg(problem.station);
    if (problem.point > 0) {
        if (!row.isEmpty()) row += QLatin1Char(' ');
        row += Texts::tr("测点 %1").arg(problem.point);
    }
    if (!row.isEmpty()) parts << row;
    // With nothing known there is no prefix, not even the colon. The return also keeps where[0]
    // below from indexing an empty string.
    if (parts.isEmpty()) return QString();
    QString where = parts.join(Texts::tr("，")) + Texts::tr("：");
    // Where a language has capitals, the sentence starts with one.
    where[0] = where[0].toUpper();
    return where;
}

// A bound of 3000 reads "30.00" for a problem in hundredths and "3000" for one in whole numbers.
QString Bound(const LimitsProblem& problem, qint64 value) {
    return problem.inHundredths ? LimitText(value) : QString::number(value);
}

}  // namespace

QString LimitsProblemText(const LimitsProblem& p) {
    // Kinds that concern the file as a whole leave this prefix out; NotJson puts the line number
    // into its own sentence instead.
    const QString at = Where(p);
    switch (p.kind) {
        case Kind::Unreadable:
            // Both texts go into one arg call, which fills the places in a single pass. With
            // chained calls, a "%2" inside the path would be taken for a placeholder.
            return Texts::tr("限值文件“%1”无法打开：%2").arg(p.path, p.reason);
        case Kind::TooLarge:
            return Texts::tr("“%1”太大，不是限值文件。").arg(p.path);
        case Kind::NotJson:
            return Texts::tr("限值文件已损坏：第 %1 行不是有效的 JSON（%2）。")
                .arg(p.line)
                .arg(p.reason);
        case Kind::NotAnObject:
            return Texts::tr("限值文件不是一个 JSON 对象。");
        case Kind::WrongFormat:
            return Texts::tr("这不是限值文件：“format”应为“%1”，文件中为 %2。")
                .arg(QLatin1String(LimitsFile::kFormat), p.value);
        case Kind::UnknownVersion:
            return Texts::tr("限值文件的格式版本 %1 无法识别：本程序读版本 %2。")
                .arg(p.value)
                .arg(LimitsFile::kVersion);
        case Kind::DuplicateKey:
            // A filled other means that two different spellings name the same point, so both are
            // shown; otherwise the same key simply occurs twice.
            if (!p.other.isEmpty())
                return at + Texts::tr("“%1”与“%2”是同一个测点，写了两次。").arg(p.key, p.other);
            return at + Texts::tr("“%1”写了两次。").arg(p.key);
        case Kind::UnknownKey:
            return at + Texts::tr("不认识的键“%1”。").arg(p.key);
        case Kind::NoStations:
            return at + Texts::tr("缺少“stations”列表，或它不是列表。");
        case Kind::BadStation:
            // The index counts from 0 and the sentence from 1, so index 0 is shown as item 1.
            return at + Texts::tr("“stations”的第 %1 项没有 %2 至 %3 之间的设备地址（%4）。")
                            .arg(p.index + 1)
                            .arg(LimitRange::kFirstStation)
                            .arg(LimitRange::kLastStation)
                            .arg(p.value);
        case Kind::DuplicateStation:
            return at + Texts::tr("该设备地址写了两次。");
        case Kind::BadPoints:
            return at + Texts::tr("缺少“points”，或它不是对象。");
        case Kind::UnknownPoint:
            // For this kind, high carries the number of points, the last one that can be named.
            return at + Texts::tr("没有测点“%1”（测点为 1 至 %2）。").arg(p.key).arg(p.high);
        case Kind::PointSpeltOtherwise:
            return at + Texts::tr("测点“%1”应写作“%2”。").arg(p.key).arg(p.point);
        case Kind::RowNotObject:
            return at + Texts::tr("这一行应为一个对象。");
        case Kind::NotANumber:
            return at + Texts::tr("“%1”的值 %2 不是数字。").arg(p.key, p.value);
        case Kind::OutOfRange:
            // Here low and high are the allowed bounds. inHundredths picks both their form and the
            // closing noun: -99999 and 99999 read "-999.99 至 999.99 之间的数", whereas 0 and 10000
            // without it read "0 至 10000 之间的整数".
            return at + Texts::tr("“%1”的值 %2 不是 %3 至 %4 之间的%5。")
                            .arg(p.key, p.value, Bound(p, p.low), Bound(p, p.high),
                                 p.inHundredths ? Texts::tr("数") : Texts::tr("整数"));
        case Kind::TooManyDecimals:
            return at + Texts::tr("“%1”的值 %2 最多只能有两位小数。").arg(p.key, p.value);
        case Kind::LowAboveHigh:
            // For this kind, low and high are the two limits themselves, shown in hundredths
            // whatever inHundredths says.
            return at + Texts::tr("下限 %1 高于上限 %2。").arg(LimitText(p.low), LimitText(p.high));
        case Kind::HysteresisTooWide:
            // Here high holds the width of the band, not a limit: 500 is shown as "5.00". The
            // hysteresis arrives as text in value.
            return at + Texts::tr("回差 %1 大于上下限之差 %2。").arg(p.value, LimitText(p.high));
        case Kind::WriteFailed:
            return Texts::tr("限值文件“%1”无法写入：%2").arg(p.path, p.reason);
    }
    // Reached only by a kind without a case above; the prefix, possibly empty, is then all that is
    // shown.
    return at;
}

QString LimitsProblemsText(const LimitsProblems& problems) {
    // No problems give an empty string, and the last line has no newline after it.
    QStringList lines;
    for (const LimitsProblem& problem : problems)
        lines << LimitsProblemText(problem);
    return lines.join(QLatin1Char('\n'));
}

// These words follow the language of the window, unlike those AlarmLog writes, so translating them
// does not alter the log's format.
QString AlarmLimitName(AlarmLimit limit) {
    switch (limit) {
        case AlarmLimit::High:
            return Texts::tr("上限");
        case AlarmLimit::Low:
            return Texts::tr("下限");
        case AlarmLimit::NoSensor:
            return Texts::tr("缺传感器");
        case AlarmLimit::Comms:
            return Texts::tr("通讯中断");
    }
    return {};
}

QString PointStateName(PointState state) {
    switch (state) {
        case PointState::Unknown:
            return Texts::tr("未知");
        case PointState::Inside:
            return Texts::tr("正常");
        case PointState::High:
            return Texts::tr("超上限");
        case PointState::Low:
            return Texts::tr("超下限");
        case PointState::NoSensor:
            return Texts::tr("缺传感器");
        case PointState::Comms:
            return Texts::tr("通讯中断");
    }
    return {};
}

// Maps the limit to the matching point state and takes the word from PointStateName, so an alarm
// and its point's box cannot drift apart in wording.
QString OutsideStateName(AlarmLimit limit) {
    switch (limit) {
        case AlarmLimit::High:
            return PointStateName(PointState::High);
        case AlarmLimit::Low:
            return PointStateName(PointState::Low);
        case AlarmLimit::NoSensor:
            return PointStateName(PointState::NoSensor);
        case AlarmLimit::Comms:
            // Leaves the switch for the return below, which also serves a value outside the
            // enumeration.
            break;
    }
    return PointStateName(PointState::Comms);
}

QString AlarmTip(const Alarm& alarm) {
    // The time shown is when the alarm was raised, which can be later than the first read outside
    // when a delay applies.
    const QString since = alarm.raisedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    switch (alarm.limit) {
        case AlarmLimit::High:
        case AlarmLimit::Low:
            // A missing limit value would read as 0.00 here, while AlarmLimitValueText leaves it
            // empty.
            return Texts::tr("%1 %2（%3），自 %4 起")
                .arg(OutsideStateName(alarm.limit), LimitText(alarm.limitValue.value_or(0)),
                     FormatValue(alarm.extreme), since);
        case AlarmLimit::NoSensor:
            return Texts::tr("缺传感器，自 %1 起").arg(since);
        case AlarmLimit::Comms:
            // For this alarm, extreme is a plain count of reads and must not go through
            // FormatValue, which would treat it as hundredths.
            return Texts::tr("通讯中断（连续 %1 次无应答），自 %2 起")
                .arg(alarm.extreme)
                .arg(since);
    }
    return {};
}

QString AlarmLimitValueText(const Alarm& alarm) {
    switch (alarm.limit) {
        case AlarmLimit::High:
        case AlarmLimit::Low:
            return alarm.limitValue ? LimitText(*alarm.limitValue) : QString();
        case AlarmLimit::NoSensor:
            return {};
        case AlarmLimit::Comms:
            // limitValue is the number of silent reads that raises the alarm; AlarmExtremeText
            // uses the same sentence for the number reached.
            return Texts::tr("连续 %1 次无应答").arg(alarm.limitValue.value_or(0));
    }
    return {};
}

QString AlarmExtremeText(const Alarm& alarm) {
    if (alarm.limit == AlarmLimit::Comms) return Texts::tr("连续 %1 次无应答").arg(alarm.extreme);
    // A missing sensor comes this way too, its stored value being shown like a reading.
    // FormatValue pads the whole part, as in "-00.01", where LimitText would not.
    return FormatValue(alarm.extreme);
}
