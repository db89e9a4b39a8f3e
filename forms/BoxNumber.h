#pragma once

#include <QString>

#include <optional>

/// The number a text box gives a request, or the reason it gives none, in words that name
/// the box. Boxes hold decimal text; where a whole number is needed its whole part is used.
class BoxNumber {
public:
    /// The whole part of text (toward zero), which must lie in low to high.
    static BoxNumber Whole(const QString& boxCaption, const QString& text, qint64 low, qint64 high);

    bool ok() const { return value_.has_value(); }
    qint64 value() const { return *value_; }
    /// For the user: which box and why, e.g. "“设备地址”中的“abc”不是数字。"
    const QString& problem() const { return problem_; }

private:
    std::optional<qint64> value_;
    QString problem_;
};

/// Reads decimal text: optional blanks, an optional sign, digits with an optional fraction.
/// Nothing else counts as a number (no exponent, no hex, no thousands separators).
std::optional<double> ParseDecimal(const QString& text);
