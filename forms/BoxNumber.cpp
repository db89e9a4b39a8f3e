/*
 * Turns box text into a whole number within limits, or into a sentence that names the box and the
 * trouble. Whole() parses, truncates, then checks the range, and sets either value_ or problem_.
 */
#include "BoxNumber.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

std::optional<double> ParseDecimal(const QString& text) {
    static const QRegularExpression kDecimal(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!kDecimal.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The pattern sets no limit on length, so a number of 400 digits gets this far and is refused
    // here as too large for a double.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

BoxNumber BoxNumber::Whole(const QString& boxCaption, const QString& text, qint64 low,
                           qint64 high) {
    BoxNumber result;
    const std::optional<double> number = ParseDecimal(text);
    if (!number) {
        result.problem_ = text.trimmed().isEmpty()
                              ? QCoreApplication::translate("BoxNumber", "“%1”是空的，须填一个数。")
                                    .arg(boxCaption)
                              : QCoreApplication::translate("BoxNumber", "“%1”中的“%2”不是数字。")
                                    .arg(boxCaption, text);
        return result;
    }
    // Truncation precedes the range check: with limits 1 to 10, "10.9" passes as 10 and "0.9" is
    // refused as 0.
    const double whole = std::trunc(*number);
    if (whole < double(low) || whole > double(high)) {
        // One arg() of every field: a caption or a text may hold a "%2" of its own.
        result.problem_ =
            QCoreApplication::translate("BoxNumber", "“%1”须在 %2 到 %3 之间，现为 %4。")
                .arg(boxCaption, QString::number(low), QString::number(high), text.trimmed());
        return result;
    }
    result.value_ = static_cast<qint64>(whole);
    return result;
}
