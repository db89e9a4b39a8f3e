#pragma once

#include <QByteArray>
#include <QString>

/// The simulator's line opened by hand (raw termios), for the frames a libmodbus master
/// cannot send or would hide: bad CRCs, foreign stations, the fault modes' exact bytes.
class RawLine {
public:
    explicit RawLine(const QString& path);
    ~RawLine();
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    bool isOpen() const { return fd_ != -1; }
    /// Writes the bytes of hex text like "15 03 00 13 00 01 76 DB".
    void send(const char* hex);
    void send(const QByteArray& bytes);
    /// Reads until count bytes came or timeoutMs passed; returns what came.
    QByteArray receive(int count, int timeoutMs = 1000);
    /// Everything that comes within ms.
    QByteArray receiveFor(int ms) { return receive(1 << 20, ms); }

private:
    int fd_ = -1;
};
