#include "Console.h"

#include <QByteArray>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#else
#include <conio.h>
#include <io.h>
#endif

namespace Console {

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

#ifdef Q_OS_UNIX
termios savedTerminal;
volatile std::sig_atomic_t echoOff = 0;

void RestoreEcho() {
    if (echoOff) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoOff = 0;
    }
}

extern "C" void RestoreEchoAndEnd(int signal) {
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

}  // namespace

void Out(const QString& text) {
    Write(stdout, text);
}

void Err(const QString& text) {
    Write(stderr, text);
}

bool StdinIsTerminal() {
#ifdef Q_OS_UNIX
    return isatty(STDIN_FILENO) == 1;
#else
    return _isatty(_fileno(stdin)) != 0;
#endif
}

bool StderrIsTerminal() {
#ifdef Q_OS_UNIX
    return isatty(STDERR_FILENO) == 1;
#else
    return _isatty(_fileno(stderr)) != 0;
#endif
}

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
#ifdef Q_OS_UNIX
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return std::nullopt;
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    std::signal(SIGINT, RestoreEchoAndEnd);
    std::signal(SIGTERM, RestoreEchoAndEnd);
    std::signal(SIGHUP, RestoreEchoAndEnd);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return std::nullopt;
    echoOff = 1;
    // Asked only once the echo is off, so nothing typed after the prompt can show.
    Err(prompt);
    std::optional<QString> line = ReadLine();
    RestoreEcho();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    return line;
#else
    Err(prompt);
    std::string line;
    for (int c = _getch(); c != '\r' && c != '\n' && c != EOF; c = _getch())
        line.push_back(static_cast<char>(c));
    Err(QStringLiteral("\n"));
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
#endif
}

}  // namespace Console
