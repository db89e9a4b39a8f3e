#pragma once

#include <QString>

#include <optional>

/// Standard input, output and error of recorder-cli, in the system's 8-bit code page.
namespace Console {

/// Writes text to standard output and flushes it, so a line reaches a pipe at once.
void Out(const QString& text);
/// Writes text to standard error and flushes it.
void Err(const QString& text);

bool StdinIsTerminal();
bool StderrIsTerminal();

/// One line of standard input without its line end; nothing at the end of the input.
std::optional<QString> ReadLine();

/// A line typed on the terminal without echo, after prompt on standard error. The echo is
/// turned back on afterwards, also when the program is interrupted meanwhile.
std::optional<QString> ReadSecret(const QString& prompt);

}  // namespace Console
