#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QJsonValue;

/// One key of a JSON object as the text spells it: where it stands (the keys and list
/// positions above it), the key itself with its escapes undone, and its line.
struct JsonKey {
    QStringList path;
    QString key;
    int line = 0;
    /// Where it stands written out for a message: "lines[0].name", "broker" at the top.
    QString where;
};

/// Every object key of a JSON text in the order written, duplicates included: Qt's reader
/// keeps one value of a key written twice and says nothing, so a file that must refuse a
/// duplicate looks at the keys itself. Meant for text that QJsonDocument accepted; on
/// anything else it stops at the first surprise and returns the keys found so far.
std::vector<JsonKey> ScanJsonKeys(const QByteArray& text);

/// The keys given more than once in one object, each once, in the order their repeats come.
std::vector<JsonKey> RepeatedJsonKeys(const QByteArray& text);

/// The whole number a JSON value holds from low to high; nothing for anything else: text, a
/// fraction, a number out of range (compared before the cast, which beyond it is undefined).
std::optional<qint64> JsonWhole(const QJsonValue& value, qint64 low, qint64 high);
