#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

/// A key given twice in one object of a JSON text.
struct RepeatedKey {
    QStringList
        path;  ///< the keys and array positions (from 0) down to the object: "groups", "1", "rows"
    QString key;  ///< as it reads once its escapes are undone

    bool operator==(const RepeatedKey&) const = default;
};

/// Every key given more than once in an object of text, once each, in the order of the text.
/// Qt's JSON reader keeps the last of them and says nothing, so a file whose hand edit left a
/// row twice would be read as if the first were not there. Text that is no JSON gives what
/// its well-formed start gives.
std::vector<RepeatedKey> RepeatedKeys(const QByteArray& text);
