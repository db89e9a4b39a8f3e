#pragma once

#include <QByteArray>

/// Bytes written as hex in a test ("15 03 00 00"); blanks and other non-hex characters are
/// skipped.
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}
