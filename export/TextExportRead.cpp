#include "TextExportRead.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// A text export line holds a date, a time and up to 20 values; the record parse gives at
// least two values to any record it keeps.
constexpr int kMostValues = 20;
constexpr int kFewestValues = 2;
// More integer digits than any record's value can have, fewer than overflow the hundredths.
constexpr int kMostIntegerDigits = 15;
// A field shown in a message is cut here.
constexpr qsizetype kShownField = 24;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

QString Shown(QByteArrayView field) {
    QString text = QString::fromUtf8(field.first(std::min(field.size(), kShownField)));
    if (field.size() > kShownField) text += QChar(0x2026);
    return text;
}

// "12.34", "-02.00": hundredths; nothing for anything else.
std::optional<qint64> Hundredths(QByteArrayView field) {
    const bool negative = field.startsWith('-');
    if (negative) field = field.sliced(1);
    const qsizetype dot = field.indexOf('.');
    if (dot < 1 || dot > kMostIntegerDigits || field.size() - dot != 3) return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (i == dot) continue;
        const char c = field[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The record number after the "@": a whole number from 1 up.
std::optional<int> RecordNumber(QByteArrayView field) {
    if (field.isEmpty() || field.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

class LineReader {
public:
    explicit LineReader(const std::function<void(const TextExportRecord&)>& take) : take_(take) {}

    void read(int lineNumber, QByteArrayView line) {
        while (!line.isEmpty() && IsBlank(line.front()))
            line = line.sliced(1);
        while (!line.isEmpty() && IsBlank(line.back()))
            line.chop(1);
        if (line.isEmpty()) return;
        lineNumber_ = lineNumber;
        const qsizetype at = line.lastIndexOf('@');
        if (line.size() < 2 || line.front() != '"' || line.back() != '"' || at < 1) {
            skip(QStringLiteral("不是记录行"));
            return;
        }
        const QByteArrayView numberField = line.sliced(at + 1, line.size() - at - 2);
        const std::optional<int> number = RecordNumber(numberField);
        if (!number) {
            skip(QStringLiteral("的记录号“%1”不是正整数").arg(Shown(numberField)));
            return;
        }
        const QByteArrayView recordLine = line.sliced(1, at - 1);
        fields_.clear();
        for (qsizetype i = 0; i < recordLine.size();) {
            if (recordLine[i] == ' ') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < recordLine.size() && recordLine[end] != ' ')
                ++end;
            fields_.push_back(recordLine.sliced(i, end - i));
            i = end;
            // One field more than a record has tells that it is none.
            if (fields_.size() > size_t(2 + kMostValues)) break;
        }
        const qsizetype values = qsizetype(fields_.size()) - 2;
        if (values < kFewestValues || values > kMostValues) {
            skip(QStringLiteral("不是完整的记录（应有日期、时间和 %1 到 %2 个数值）")
                     .arg(kFewestValues)
                     .arg(kMostValues));
            return;
        }
        // The date text always starts with the century, and the time holds its colon.
        if (!fields_[0].startsWith("20") || !fields_[1].contains(':')) {
            skip(QStringLiteral("的日期“%1 %2”不是记录的日期")
                     .arg(Shown(fields_[0]), Shown(fields_[1])));
            return;
        }
        for (qsizetype v = 0; v < values; ++v) {
            const QByteArrayView field = fields_[size_t(2 + v)];
            const std::optional<qint64> value = Hundredths(field);
            if (!value) {
                skip(QStringLiteral("的 %1# 数值“%2”不是数").arg(v + 1).arg(Shown(field)));
                return;
            }
            record_.hundredths[size_t(v)] = *value;
        }
        if (const std::optional<int> first = repeats(*number)) {
            skip(QStringLiteral("的记录号 %1 在第 %2 行已经出现过").arg(*number).arg(*first));
            return;
        }
        record_.number = *number;
        record_.values = size_t(values);
        std::fill(record_.hundredths.begin() + values, record_.hundredths.end(), 0);
        // "2026-12-05 09:30 ": the date and the time, each with the blank behind it.
        date_.clear();
        date_.append(fields_[0].data(), fields_[0].size()).append(' ');
        date_.append(fields_[1].data(), fields_[1].size()).append(' ');
        record_.date = QString::fromUtf8(date_);
        take_(record_);
    }

    QStringList skipped;

private:
    // The line that held the number before, if one did. In a file the export wrote the
    // numbers rise, and one above every number so far repeats none; only a file out of
    // order needs the table of the numbers seen.
    std::optional<int> repeats(int number) {
        if (!outOfOrder_ && number > highest_) {
            highest_ = number;
            read_.push_back({number, lineNumber_});
            return std::nullopt;
        }
        if (!outOfOrder_) {
            outOfOrder_ = true;
            for (const auto& [earlier, line] : read_)
                seen_.emplace(earlier, line);
        }
        const auto [first, added] = seen_.try_emplace(number, lineNumber_);
        if (added) return std::nullopt;
        return first->second;
    }

    void skip(const QString& why) {
        skipped << QStringLiteral("第 %1 行%2").arg(lineNumber_).arg(why);
    }

    const std::function<void(const TextExportRecord&)>& take_;
    TextExportRecord record_;
    int lineNumber_ = 0;
    std::vector<QByteArrayView> fields_;
    QByteArray date_;
    std::vector<std::pair<int, int>> read_;  // number and line of each record, while in order
    int highest_ = 0;
    bool outOfOrder_ = false;
    std::unordered_map<int, int> seen_;  // number to line, once the file is out of order
};

}  // namespace

QStringList ReadTextExport(const QByteArray& file,
                           const std::function<void(const TextExportRecord&)>& take) {
    QByteArrayView rest(file);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    LineReader reader(take);
    int lineNumber = 0;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        reader.read(++lineNumber, line);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }
    return std::move(reader.skipped);
}

TextExportRead ReadTextExport(const QByteArray& file) {
    TextExportRead read;
    std::vector<ParsedRecord>& records = read.parse.records;
    bool inOrder = true;
    read.skipped = ReadTextExport(file, [&](const TextExportRecord& line) {
        ParsedRecord record;
        record.number = line.number;
        record.isRecord = true;
        record.complete = true;
        record.date = line.date;
        record.hundredths.assign(line.hundredths.begin(),
                                 line.hundredths.begin() + qsizetype(line.values));
        inOrder = inOrder && (records.empty() || records.back().number < record.number);
        records.push_back(std::move(record));
    });
    if (!inOrder) {
        std::sort(records.begin(), records.end(),
                  [](const ParsedRecord& a, const ParsedRecord& b) { return a.number < b.number; });
    }
    const int last = records.empty() ? 0 : records.back().number;
    read.parse.ExportRecordCount = last;
    read.parse.lastCounter = last;
    return read;
}
