#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Register index of a reply's data as a box shows a count or a setting: the decimal text of
/// the value read high byte first. Nothing when the data does not hold it, or when it does not
/// fit a 16-bit signed number (32768 and up): the box then keeps its text.
std::optional<QString> RegisterText(const QByteArray& data, int index);
