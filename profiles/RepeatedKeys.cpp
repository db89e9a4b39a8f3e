/*
 * Walks the JSON text byte by byte and reports the keys that one object holds twice. A stack of
 * levels mirrors the braces and brackets still open, and each level carries its own path and keys,
 * so equal keys in different objects do not clash. Strings are skipped whole, so punctuation
 * inside them never moves the stack.
 */
#include "RepeatedKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace {

struct Level {
    bool object = false;
    QStringList path;
    QSet<QString> keys;
    QSet<QString> told;  // repeated keys already reported
    QString lastKey;     // the key whose value comes next (an object)
    int position = 0;    // the element that comes next (an array)
    bool keyNext = true;
};

// The end of the string whose opening quote is at start: the index of its closing quote, or
// text.size() when it has none.
qsizetype StringEnd(const QByteArray& text, qsizetype start) {
    qsizetype i = start + 1;
    // A backslash takes the next byte with it, so an escaped quote does not end the string. If the
    // backslash is the last byte, i passes the end, which the min below puts right.
    while (i < text.size() && text[i] != '"')
        i += text[i] == '\\' ? 2 : 1;
    return std::min(i, text.size());
}

// A key as it reads: Qt undoes the escapes (\u0035 is "5").
QString Decoded(const QByteArray& quoted) {
    const QJsonDocument document = QJsonDocument::fromJson("[" + quoted + "]");
    const QJsonArray array = document.array();
    // A key that does not parse, such as one without a closing quote, is kept as its raw bytes.
    return array.isEmpty() ? QString::fromUtf8(quoted) : array.first().toString();
}

}  // namespace

std::vector<RepeatedKey> RepeatedKeys(const QByteArray& text) {
    std::vector<RepeatedKey> repeated;
    std::vector<Level> levels;
    const auto childPath = [&levels] {
        if (levels.empty()) return QStringList();
        const Level& parent = levels.back();
        return parent.path +
               QStringList{parent.object ? parent.lastKey : QString::number(parent.position)};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '{':
            case '[': {
                Level level;
                level.object = c == '{';
                // Must come before the push, while the top of the stack is still the parent: in
                // {"a":[{"b":1,"b":2}]} the inner object gets the path "a", "0".
                level.path = childPath();
                levels.push_back(std::move(level));
                break;
            }
            case '}':
            case ']':
                if (!levels.empty()) levels.pop_back();
                break;
            case ',':
                if (levels.empty()) break;
                if (levels.back().object) {
                    levels.back().keyNext = true;
                } else {
                    ++levels.back().position;
                }
                break;
            case ':':
                if (!levels.empty()) levels.back().keyNext = false;
                break;
            case '"': {
                const qsizetype end = StringEnd(text, i);
                // keyNext tells a key from a string value: {"a":"a"} repeats nothing.
                if (!levels.empty() && levels.back().object && levels.back().keyNext) {
                    Level& level = levels.back();
                    const QString key = Decoded(text.mid(i, end - i + 1));
                    // A third occurrence finds the key in told and adds no second report.
                    if (level.keys.contains(key) && !level.told.contains(key)) {
                        repeated.push_back({level.path, key});
                        level.told.insert(key);
                    }
                    level.keys.insert(key);
                    level.lastKey = key;
                }
                i = end;
                break;
            }
            default:
                break;
        }
    }
    return repeated;
}
