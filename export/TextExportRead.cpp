/*
 * Reads the lines of a text export back into records and puts refused lines into words.
 * ReadTextExport cuts the bytes at line feeds and hands each line to one LineReader, which adds a
 * record or a fault to the shared content, or nothing for a blank line or a repeated record. A
 * line is checked from the outside in (quotes, number, field count, date, values, repeated number)
 * and stops at the first failure. Records that came out of order are sorted at the end.
 */
#include "TextExportRead.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TextExportRead)
};

// More integer digits than any value of a line can have, fewer than overflow the hundredths.
constexpr int kMostIntegerDigits = 15;
// A field shown in a message is cut here.
constexpr qsizetype kShownField = 24;

// The carriage return counts as blank because lines are cut at the line feed alone, so a CR LF
// file leaves it at the end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

QString Shown(QByteArrayView field) {
    QString text = QString::fromUtf8(field.first(std::min(field.size(), kShownField)));
    if (field.size() > kShownField) text += QChar(0x2026);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "2026-12-05" and "09:30": each pair the stored byte's hex digits, as the export wrote it.
std::optional<std::array<std::uint8_t, 5>> DateOf(QByteArrayView day, QByteArrayView time) {
    if (day.size() != 10 || time.size() != 5 || !day.startsWith("20") || day[4] != '-' ||
        day[7] != '-' || time[2] != ':')
        return std::nullopt;
    // Where each pair starts: year, month, day in the first field, hour and minute in the second.
    // "2026-12-05" and "09:30" give the bytes 26 12 05 09 30 in hex.
    const qsizetype at[5] = {2, 5, 8, 0, 3};
    std::array<std::uint8_t, 5> date{};
    for (int k = 0; k < 5; ++k) {
        const QByteArrayView two = (k < 3 ? day : time).sliced(at[k], 2);
        const int high = HexDigit(two[0]), low = HexDigit(two[1]);
        // Hex digits are the only test, so a pair such as "3F" passes as the byte 3F; the calendar
        // is not consulted.
        if (high < 0 || low < 0) return std::nullopt;
        date[size_t(k)] = std::uint8_t(high << 4 | low);
    }
    return date;
}

// "12.34", "-02.00": hundredths; nothing for anything else.
std::optional<qint64> Hundredths(QByteArrayView field) {
    const bool negative = field.startsWith('-');
    if (negative) field = field.sliced(1);
    const qsizetype dot = field.indexOf('.');
    // At least one character must stand before the point and exactly two after it. The limit
    // leaves at most 17 digits, which fit a qint64. "-02.00" without its sign has the point at 2
    // of 5 characters; its digits 0200 make 200, returned as -200.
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
    // Nine digits reach 999999999 at most, so the sum below cannot overflow an int.
    if (field.isEmpty() || field.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

// Takes the lines one after another and keeps what must last between them, above all which numbers
// were seen. The content it writes into belongs to the caller and must outlive it.
class LineReader {
public:
    LineReader(TextExportContent& content, int fewest, int most)
        : content_(content), fewest_(fewest), most_(most) {}

    void read(int lineNumber, QByteArrayView line) {
        while (!line.isEmpty() && IsBlank(line.front()))
            line = line.sliced(1);
        while (!line.isEmpty() && IsBlank(line.back()))
            line.chop(1);
        if (line.isEmpty()) return;
        ++content_.lines;
        TextExportFault fault;
        fault.line = lineNumber;
        // Stores a copy of the fault, so its details must be filled in before the call.
        const auto refuse = [&](TextExportFault::What what) {
            fault.what = what;
            content_.faults.push_back(fault);
        };
        const qsizetype at = line.lastIndexOf('@');
        // The size test keeps a single quote mark from serving as both ends. Past this check the
        // "@" lies between the quotes, so neither slice below can get a negative length.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"' || at < 1) {
            refuse(TextExportFault::What::NotARecordLine);
            return;
        }
        const QByteArrayView numberField = line.sliced(at + 1, line.size() - at - 2);
        const std::optional<int> number = RecordNumber(numberField);
        if (!number) {
            fault.text = Shown(numberField);
            refuse(TextExportFault::What::BadNumber);
            return;
        }
        const QByteArrayView body = line.sliced(1, at - 1);
        fields_.clear();
        for (qsizetype i = 0; i < body.size();) {
            if (body[i] == ' ') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < body.size() && body[end] != ' ')
                ++end;
            fields_.push_back(body.sliced(i, end - i));
            i = end;
            // One field more than a record has tells that it is none.
            if (fields_.size() > size_t(2 + most_)) break;
        }
        // Date and time take the first two fields. With fewer than two the result is negative and
        // refused, as fewest_ is not below 0, so fields_[0] and fields_[1] exist afterwards.
        const int values = int(fields_.size()) - 2;
        if (values < fewest_ || values > most_) {
            fault.count = std::max(values, 0);
            fault.fewest = fewest_;
            fault.most = most_;
            refuse(TextExportFault::What::WrongFieldCount);
            return;
        }
        const auto date = DateOf(fields_[0], fields_[1]);
        if (!date) {
            fault.text = Shown(fields_[0]) + QLatin1Char(' ') + Shown(fields_[1]);
            refuse(TextExportFault::What::BadDate);
            return;
        }
        Record record;
        record.number = *number;
        record.date = *date;
        record.values.reserve(size_t(values));
        for (int v = 0; v < values; ++v) {
            const QByteArrayView field = fields_[size_t(2 + v)];
            const std::optional<qint64> value = Hundredths(field);
            const std::optional<std::uint16_t> raw = value ? StoredRaw(*value) : std::nullopt;
            if (!raw) {
                fault.point = v + 1;
                fault.text = Shown(field);
                // A number that parsed but has no stored form is out of range; one that did not
                // parse is no value at all.
                refuse(value ? TextExportFault::What::ValueOutOfRange
                             : TextExportFault::What::BadValue);
                return;
            }
            record.values.push_back(*raw);
        }
        if (const std::optional<size_t> earlier = find(*number)) {
            const TextExportLine& first = content_.records[*earlier];
            // A line copied twice is the same record; another under its number is not.
            if (first.record == record) return;
            fault.count = *number;
            fault.otherLine = first.line;
            refuse(TextExportFault::What::NumberTwice);
            return;
        }
        // Must come before the push: remember() stores the current size as the index this record
        // is about to get.
        remember(*number);
        content_.records.push_back({lineNumber, std::move(record)});
    }

    /// The records were read in the order of their numbers.
    bool inOrder() const { return sorted_; }

private:
    // Where the record of that number stands, if one was read. In a file the export wrote the
    // numbers rise, and one above every number so far repeats none; only a number that does
    // not rise needs the table of the numbers seen, made then.
    std::optional<size_t> find(int number) {
        // Until the table exists, highest_ is the last number taken, starting at 0, below any
        // valid number. With 1, 2, 5, 3 the 3 is the first not above it: the table is filled from
        // the three records held, and 3 proves new.
        if (!tabled_) {
            if (number > highest_) return std::nullopt;
            tabled_ = true;
            for (size_t i = 0; i < content_.records.size(); ++i)
                seen_.emplace(content_.records[i].record.number, i);
        }
        const auto found = seen_.find(number);
        return found == seen_.end() ? std::nullopt : std::optional<size_t>(found->second);
    }

    void remember(int number) {
        if (!tabled_) {
            highest_ = number;
            return;
        }
        // Compared before highest_ is raised. After 1, 2, 5 a new 3 clears sorted_ for good and
        // highest_ stays 5. A repeated record does not get here, so it forces no sort.
        sorted_ = sorted_ && number > highest_;
        highest_ = std::max(highest_, number);
        seen_.emplace(number, content_.records.size());
    }

    TextExportContent& content_;
    const int fewest_;
    const int most_;
    std::vector<QByteArrayView> fields_;
    int highest_ = 0;
    bool tabled_ = false;
    bool sorted_ = true;
    std::unordered_map<int, size_t> seen_;  // number to record, once a number did not rise
};

}  // namespace

TextExportContent ReadTextExport(const QByteArray& file, int fewestValues,
                                 const RecorderModel& model) {
    TextExportContent content;
    QByteArrayView rest(file);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    LineReader reader(content, std::clamp(fewestValues, 0, model.points), model.points);
    int lineNumber = 0;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        // A last line without a line feed is read too, while a line feed at the very end adds no
        // further line.
        reader.read(++lineNumber, end < 0 ? rest : rest.first(end));
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }
    // Sorting moves the records, so the indexes in the reader's table no longer fit; no line may
    // be read after it.
    if (!reader.inOrder()) {
        std::stable_sort(content.records.begin(), content.records.end(),
                         [](const TextExportLine& a, const TextExportLine& b) {
                             return a.record.number < b.record.number;
                         });
    }
    return content;
}

QString Describe(const TextExportFault& fault) {
    using What = TextExportFault::What;
    const QString line = Texts::tr("第 %1 行").arg(fault.line);
    switch (fault.what) {
        case What::NotARecordLine:
            return Texts::tr("%1不是记录行（应为 \"日期 数值 … @条号\"）").arg(line);
        case What::BadNumber:
            // The two-argument arg() fills both places in one pass, so a "%1" inside text from the
            // file is not taken for a place marker.
            return Texts::tr("%1的记录号“%2”不是正整数").arg(line, fault.text);
        case What::WrongFieldCount: {
            // The reader stops at the first surplus field, so count is then most + 1 however many
            // the line holds; only "more than most" can be said.
            const QString held = fault.count > fault.most ? Texts::tr("%1 个以上").arg(fault.most)
                                                          : Texts::tr("%1 个").arg(fault.count);
            const QString belong = fault.fewest >= fault.most
                                       ? Texts::tr("%1 个").arg(fault.most)
                                       : Texts::tr("%1 到 %2 个").arg(fault.fewest).arg(fault.most);
            return Texts::tr("%1有%2数值，不是完整的记录（应有日期、时间和%3数值）")
                .arg(line, held, belong);
        }
        case What::BadDate:
            return Texts::tr("%1的日期“%2”不是记录的日期").arg(line, fault.text);
        case What::BadValue:
            return Texts::tr("%1的 %2# 数值“%3”不是数").arg(line).arg(fault.point).arg(fault.text);
        case What::ValueOutOfRange:
            return Texts::tr("%1的 %2# 数值“%3”超出记录能存的范围（%4 到 %5）")
                .arg(line)
                .arg(fault.point)
                .arg(fault.text, FormatHundredths(StoredHundredths(std::uint16_t(0x3100))),
                     FormatHundredths(StoredHundredths(std::uint16_t(0x30FF))));
        case What::NumberTwice:
            return Texts::tr("%1的记录号 %2 在第 %3 行已经出现过，记录不同")
                .arg(line)
                .arg(fault.count)
                .arg(fault.otherLine);
    }
    return {};
}
