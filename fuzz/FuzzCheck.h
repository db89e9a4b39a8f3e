#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

/// Stops the run as a crash does when a result is wrong, so that libFuzzer keeps the input.
#define FUZZ_EXPECT(condition, what)                                                     \
    do {                                                                                 \
        if (!(condition)) FuzzFailure(#condition, (what), __FILE__, __LINE__);           \
    } while (0)

[[noreturn]] inline void FuzzFailure(const char* condition, const QString& what, const char* file,
                                     int line) {
    std::fprintf(stderr, "%s:%d: expected %s: %s\n", file, line, condition,
                 what.toUtf8().constData());
    std::abort();
}

/// The fuzzer's bytes as text the way a file or a box brings them in: UTF-8, with every
/// invalid sequence a replacement character.
inline QString FuzzText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

/// Bytes as spaced hex, for a failure's message.
inline QString FuzzHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}
