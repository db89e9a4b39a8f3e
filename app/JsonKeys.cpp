/*
 * Walks a JSON text once, byte by byte, and notes each object key with its path and line; the
 * values are passed over, not kept. The scanner is recursive: value() hands objects and lists to
 * their own methods, which call it again for what they hold, and a false from one of them ends the
 * whole walk. The search for repeated keys works on the list this yields. The check for whole
 * numbers stands apart and takes a value already parsed.
 */
#include "JsonKeys.h"

#include <QJsonValue>
#include <QSet>

#include <cmath>

namespace {

// Deeper than Qt's reader accepts, so a text it took never hits this bound.
constexpr int kDeepest = 1100;

// The methods share at_ and line_, and each leaves at_ behind what it has read. The text is held
// by reference and must outlive the scanner; run() moves the keys out, so a scanner serves one
// run.
class Scanner {
public:
    explicit Scanner(const QByteArray& text) : text_(text) {}

    std::vector<JsonKey> run() {
        // Qt's reader passes over a byte order mark, and so does this.
        if (text_.startsWith("\xEF\xBB\xBF")) at_ = 3;
        QStringList path;
        // The result is dropped on purpose: after a stop, the keys noted so far are still
        // returned.
        value(path, QString(), 0);
        return std::move(keys_);
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end equals no token, so callers can compare without asking for the end
    // first.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }

    // The only place that counts lines. That is enough for accepted JSON: a raw newline cannot
    // stand inside a string, and the loop over plain values in value() stops at one.
    void blanks() {
        while (!atEnd()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++at_;
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A string at the opening quote; its text with the escapes undone.
    bool string(QString* out) {
        ++at_;
        // Raw bytes gather here and are decoded as a run, so a UTF-8 character of several bytes is
        // never split.
        QByteArray plain;
        QString decoded;
        while (!atEnd()) {
            const char c = text_[at_++];
            if (c == '"') {
                if (out) *out = decoded + QString::fromUtf8(plain);
                return true;
            }
            if (c != '\\') {
                plain += c;
                continue;
            }
            if (atEnd()) return false;
            const char e = text_[at_++];
            char simple = '\0';
            switch (e) {
                case '"':
                    simple = '"';
                    break;
                case '\\':
                    simple = '\\';
                    break;
                case '/':
                    simple = '/';
                    break;
                case 'b':
                    simple = '\b';
                    break;
                case 'f':
                    simple = '\f';
                    break;
                case 'n':
                    simple = '\n';
                    break;
                case 'r':
                    simple = '\r';
                    break;
                case 't':
                    simple = '\t';
                    break;
                // Leaves simple at '\0', which leads past the check below to the four hex digits.
                case 'u':
                    break;
                default:
                    return false;
            }
            if (simple != '\0') {
                plain += simple;
                continue;
            }
            if (at_ + 4 > text_.size()) return false;
            int unit = 0;
            for (int k = 0; k < 4; ++k) {
                const int digit = HexDigit(text_[at_++]);
                if (digit < 0) return false;
                unit = unit * 16 + digit;
            }
            // The bytes before the escape must go out first, or the text would change its order.
            decoded += QString::fromUtf8(plain);
            plain.clear();
            // Appended as one UTF-16 unit, so the two escapes of a surrogate pair end up side by
            // side and form one character.
            decoded += QChar(char16_t(unit));
        }
        return false;
    }

    bool value(QStringList& path, const QString& where, int depth) {
        if (depth > kDeepest) return false;
        blanks();
        const char c = peek();
        if (c == '{') return object(path, where, depth);
        if (c == '[') return list(path, where, depth);
        if (c == '"') return string(nullptr);
        // A number, true, false or null: up to the next delimiter.
        const qsizetype start = at_;
        while (!atEnd() && !QByteArrayView(",]} \t\r\n").contains(text_[at_]))
            ++at_;
        // Nothing read means a delimiter or the end stands where a value belongs, as after the
        // comma in "[1,]".
        return at_ > start;
    }

    bool object(QStringList& path, const QString& where, int depth) {
        ++at_;
        blanks();
        if (peek() == '}') {
            ++at_;
            return true;
        }
        while (true) {
            blanks();
            if (peek() != '"') return false;
            const int line = line_;
            QString key;
            if (!string(&key)) return false;
            const QString at = where.isEmpty() ? key : where + QLatin1Char('.') + key;
            // Noted before the value is walked, so an outer key comes before the keys inside it.
            // In {"lines":[{"name":1}]} the second entry has the path "lines", "0" and the place
            // "lines[0].name".
            keys_.push_back({path, key, line, at});
            blanks();
            if (peek() != ':') return false;
            ++at_;
            // One path serves the whole walk; it is taken back before ok is looked at, so it fits
            // the enclosing object again either way.
            path.append(key);
            const bool ok = value(path, at, depth + 1);
            path.removeLast();
            if (!ok) return false;
            blanks();
            const char next = atEnd() ? '\0' : text_[at_++];
            if (next == '}') return true;
            if (next != ',') return false;
        }
    }

    bool list(QStringList& path, const QString& where, int depth) {
        ++at_;
        blanks();
        if (peek() == ']') {
            ++at_;
            return true;
        }
        for (int index = 0;; ++index) {
            path.append(QString::number(index));
            const bool ok = value(path, QStringLiteral("%1[%2]").arg(where).arg(index), depth + 1);
            path.removeLast();
            if (!ok) return false;
            blanks();
            const char next = atEnd() ? '\0' : text_[at_++];
            if (next == ']') return true;
            if (next != ',') return false;
        }
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
    int line_ = 1;
    std::vector<JsonKey> keys_;
};

}  // namespace

std::vector<JsonKey> ScanJsonKeys(const QByteArray& text) {
    return Scanner(text).run();
}

std::vector<JsonKey> RepeatedJsonKeys(const QByteArray& text) {
    // A key's place as parts with their lengths, so a key holding "." or "[" never reads like
    // a place of another key.
    const auto place = [](const JsonKey& key) {
        // Key "b" inside "a" gives "1:a1:b", a top key "a.b" gives "3:a.b".
        QString id;
        for (const QString& part : key.path)
            id += QString::number(part.size()) + QLatin1Char(':') + part;
        return id + QString::number(key.key.size()) + QLatin1Char(':') + key.key;
    };
    std::vector<JsonKey> repeated;
    QSet<QString> seen;
    // Places already reported, so a key written three times is still returned once, with the line
    // of its second appearance.
    QSet<QString> told;
    for (JsonKey& key : ScanJsonKeys(text)) {
        const QString id = place(key);
        if (!seen.contains(id)) {
            seen.insert(id);
        } else if (!told.contains(id)) {
            told.insert(id);
            repeated.push_back(std::move(key));
        }
    }
    return repeated;
}

// Qt holds JSON numbers as doubles or integers, and isDouble() is true for both. 3.0 gives 3,
// while 3.5 differs from its floor and gives nothing.
std::optional<qint64> JsonWhole(const QJsonValue& value, qint64 low, qint64 high) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Written as a negated "in range", so that a NaN, which fails every comparison, is refused
    // too.
    if (!(number >= double(low) && number <= double(high)) || number != std::floor(number))
        return std::nullopt;
    return qint64(number);
}
