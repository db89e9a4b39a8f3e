#pragma once

#include <QByteArray>
#include <QStringList>

/// What QJsonDocument does not say of a JSON text: a key given twice in one object, where it
/// keeps one of the two values without a word.
namespace JsonKeys {

/// The keys given more than once in an object of json, a text QJsonDocument already took as
/// valid, each with where it is ("lines[0].name", "broker" for a top-level key), in the order
/// their repeats come.
QStringList Repeated(const QByteArray& json);

}  // namespace JsonKeys
