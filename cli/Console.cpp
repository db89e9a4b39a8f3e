/*
 * Carries text between QString and the three standard streams in the local 8-bit encoding,
 * flushing after every write. ReadSecret passes ReadLine to the platform as a callback, so a line
 * typed without echo is ended and decoded by the same rules as any other.
 */
#include "Console.h"

#include "Platform.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <string>

namespace Console {

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void Out(const QString& text) {
    Write(stdout, text);
}

void Err(const QString& text) {
    Write(stderr, text);
}

bool StdinIsTerminal() {
    return Platform::IsTerminal(0);
}

bool StderrIsTerminal() {
    return Platform::IsTerminal(2);
}
// Tells an empty line from the end of input: "\n" gives an empty string, no byte at all gives
// nothing. "ab\r\n" gives "ab".
std::optional<QString> ReadLine() {
    std::string line;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    QString text = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    // The copy in the standard string is not needed any longer.
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

std::optional<QString> ReadSecret(const QString& prompt) {
    return Platform::ReadWithoutEcho([&] { Err(prompt); }, ReadLine);
}

}  // namespace Console
