#include "WorksheetCsv.h"

#include "Workbook.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A format of zeros: the integer digits it asks for at least, and its decimals.
struct ZeroFormat {
    int integerDigits = 1;
    int decimals = 0;
};

std::optional<ZeroFormat> ZerosOf(const QString& format) {
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    const QStringView whole = QStringView(format).first(dot < 0 ? format.size() : dot);
    const QStringView decimals = dot < 0 ? QStringView() : QStringView(format).sliced(dot + 1);
    const auto zeros = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    if (whole.isEmpty() || whole.size() > 15 || !zeros(whole) || decimals.size() > 9 ||
        !zeros(decimals) || (dot >= 0 && decimals.isEmpty())) {
        return std::nullopt;
    }
    return ZeroFormat{int(whole.size()), int(decimals.size())};
}

// The value rounded to the format's decimals by the general routine, the integer digits
// padded.
void AppendRounded(QByteArray& to, double value, ZeroFormat format) {
    const QByteArray text = QByteArray::number(std::abs(value), 'f', format.decimals);
    const qsizetype dot = text.indexOf('.');
    const qsizetype whole = dot < 0 ? text.size() : dot;
    if (value < 0 &&
        std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; }))
        to += '-';
    if (whole < format.integerDigits) to += QByteArray(format.integerDigits - whole, '0');
    to += text;
}

// The value in the format. A value that is the nearest double to a decimal of that many
// decimals (every value of a record is) is printed from that decimal's digits, right to
// left; any other by the general routine.
void AppendZeroFormatted(QByteArray& to, double value, ZeroFormat format) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = kScale[format.decimals];
    const double scaled = std::round(value * scale);
    if (!(std::abs(scaled) < 9e15 && scaled / scale == value)) {
        AppendRounded(to, value, format);
        return;
    }
    quint64 magnitude = quint64(std::abs(scaled));
    const bool negative = magnitude != 0 && value < 0;
    // At most 16 digits of the magnitude, or 15 integer digits and 9 decimals, a dot, a sign.
    char digits[32];
    char* at = std::end(digits);
    for (int place = 0; place < format.decimals + format.integerDigits || magnitude > 0; ++place) {
        if (place == format.decimals && format.decimals > 0) *--at = '.';
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (negative) *--at = '-';
    to.append(at, std::end(digits) - at);
}

void AppendNumber(QByteArray& to, double value, const std::optional<ZeroFormat>& zeros) {
    if (zeros) {
        AppendZeroFormatted(to, value, *zeros);
    } else {
        to += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }
}

void AppendText(QByteArray& to, const QString& text) {
    to += '"';
    const QByteArray bytes = text.toUtf8();
    if (!bytes.contains('"')) {
        to += bytes;
    } else {
        for (const char c : bytes) {
            if (c == '"') to += '"';
            to += c;
        }
    }
    to += '"';
}

}  // namespace

QByteArray FormattedNumber(double value, const QString& format) {
    QByteArray text;
    AppendNumber(text, value, ZerosOf(format));
    return text;
}

QByteArray WorksheetCsv(const Worksheet& sheet) {
    const auto& rows = sheet.rows();
    int width = 0;
    qsizetype last = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        width = std::max(width, int(rows[r].back().column) + 1);
        last = qsizetype(r);
    }
    std::vector<std::optional<ZeroFormat>> zeros;
    for (const QString& format : sheet.formats())
        zeros.push_back(ZerosOf(format));

    QByteArray csv("\xEF\xBB\xBF");
    // A row of the export is about 150 bytes.
    csv.reserve(qsizetype(last + 1) * (width * 8 + 24) + 16);
    for (qsizetype r = 0; r <= last; ++r) {
        int column = 0;
        for (const SheetCell& cell : rows[size_t(r)]) {
            for (; column < cell.column; ++column)
                if (column > 0) csv += ',';
            if (column > 0) csv += ',';
            ++column;
            if (cell.isText()) {
                AppendText(csv, sheet.texts()[cell.text]);
            } else {
                AppendNumber(csv, cell.number, zeros[cell.format]);
            }
        }
        for (; column < width; ++column)
            if (column > 0) csv += ',';
        csv += "\r\n";
    }
    return csv;
}
