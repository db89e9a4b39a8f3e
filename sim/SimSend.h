#pragma once

#include <QByteArray>

/// Writes all the bytes to the descriptor; a reply nobody reads is lost, as on a bus, and
/// said so on standard error.
void SendAll(int fd, const QByteArray& bytes);
