/*
 * Scans the JSON bytes once, without building a tree, and collects the keys that repeat within one
 * object. A stack holds an entry for each open bracket, with its path and, for an object, the keys
 * seen so far and whether the next string is a key or a value. Brackets, commas and quotes drive
 * the scan; other bytes are passed over.
 */
#include "JsonKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <vector>

namespace JsonKeys {

namespace {

struct Container {
    bool object = false;
    QString path;
    QSet<QString> keys;
    /// In an object: the key whose value comes next; empty while a key is awaited.
    QString key;
    bool awaitingKey = true;
    int index = 0;
};

/// A JSON string from its opening quote to its closing one, decoded as the parser does.
QString Decode(const QByteArray& quoted) {
    if (!quoted.contains('\\')) return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
    const QJsonDocument document = QJsonDocument::fromJson('[' + quoted + ']');
    return document.array().at(0).toString();
}

QString Where(const QString& path, const QString& key) {
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

}  // namespace

QStringList Repeated(const QByteArray& json) {
    QStringList repeated;
    std::vector<Container> stack;
    const auto childPath = [&] {
        if (stack.empty()) return QString();
        const Container& parent = stack.back();
        return parent.object ? Where(parent.path, parent.key)
                             : QStringLiteral("%1[%2]").arg(parent.path).arg(parent.index);
    };
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            Container container;
            container.object = c == '{';
            // Taken before the push, while the top of the stack is still the parent: the second
            // object in "lines" gets "lines[1]".
            container.path = childPath();
            stack.push_back(std::move(container));
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
        } else if (c == ',') {
            if (stack.empty()) continue;
            if (stack.back().object)
                stack.back().awaitingKey = true;
            else
                ++stack.back().index;
        } else if (c == '"') {
            const qsizetype start = i;
            // A backslash takes the next byte with it, so \" does not end the string.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\') ++i;
            if (stack.empty() || !stack.back().object || !stack.back().awaitingKey) continue;
            Container& object = stack.back();
            object.key = Decode(json.mid(start, i - start + 1));
            object.awaitingKey = false;
            // A key given three times is listed twice.
            if (object.keys.contains(object.key)) repeated << Where(object.path, object.key);
            object.keys.insert(object.key);
        }
    }
    return repeated;
}

}  // namespace JsonKeys
