/*
 * Checks the limits of a point and converts limits between text and whole hundredths.
 * CheckPointLimits() collects problems instead of stopping at the first, and LimitText() writes
 * the hundredths that they quote.
 */
#include "AlarmLimits.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

LimitsProblem RangeProblem(int station, int point, const char* key, qint64 value, qint64 low,
                           qint64 high, bool inHundredths) {
    LimitsProblem problem;
    problem.kind = LimitsProblem::Kind::OutOfRange;
    problem.station = station;
    problem.point = point;
    problem.key = QLatin1String(key);
    // Only the offending value becomes text here; low and high stay plain numbers, and
    // inHundredths tells their unit.
    problem.value = inHundredths ? LimitText(value) : QString::number(value);
    problem.low = low;
    problem.high = high;
    problem.inHundredths = inHundredths;
    return problem;
}

}  // namespace

LimitsProblems CheckPointLimits(int station, int point, const PointLimits& limits) {
    using namespace LimitRange;
    LimitsProblems problems;
    const auto limit = [&](const char* key, const std::optional<qint32>& value) {
        if (value && std::abs(*value) > kLimitBound)
            problems.push_back(
                RangeProblem(station, point, key, *value, -kLimitBound, kLimitBound, true));
    };
    limit("low", limits.low);
    limit("high", limits.high);
    if (limits.hysteresis < 0 || limits.hysteresis > kLargestHysteresis)
        problems.push_back(RangeProblem(station, point, "hysteresis", limits.hysteresis, 0,
                                        kLargestHysteresis, true));
    if (limits.delay < 0 || limits.delay > kLongestDelay)
        problems.push_back(
            RangeProblem(station, point, "delay", limits.delay, 0, kLongestDelay, false));
    // The two limits are compared only when each value is in range by itself and both are set, so
    // a range error brings no follow-up problem.
    if (!problems.empty() || !limits.low || !limits.high) return problems;
    LimitsProblem problem;
    problem.station = station;
    problem.point = point;
    if (*limits.low > *limits.high) {
        problem.kind = LimitsProblem::Kind::LowAboveHigh;
        problem.low = *limits.low;
        problem.high = *limits.high;
        problems.push_back(problem);
    } else if (limits.hysteresis > *limits.high - *limits.low) {
        // Low 200 and high 800 leave a span of 600: a hysteresis of 600 passes, while 700 is
        // reported as "7.00" with 600 as the highest allowed.
        problem.kind = LimitsProblem::Kind::HysteresisTooWide;
        problem.value = LimitText(limits.hysteresis);
        problem.high = qint64(*limits.high) - *limits.low;
        problem.inHundredths = true;
        problems.push_back(problem);
    }
    return problems;
}

// Takes one to three integer digits and, after a point, one or two decimals; "2.", ".5" and "1,5"
// give nothing.
std::optional<qint32> LimitFromText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    QString decimals = match.captured(3);
    // A single decimal means tenths: "-2.5" is padded to "50" and gives -250, where unpadded it
    // would give -205.
    while (decimals.size() < 2)
        decimals += QLatin1Char('0');
    const qint32 magnitude = match.captured(2).toInt() * 100 + decimals.toInt();
    if (magnitude > LimitRange::kLimitBound) return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

// The sign is written separately because the integer part can be 0: -5 gives "-0.05".
QString LimitText(qint64 hundredths) {
    const qint64 magnitude = std::llabs(hundredths);
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
