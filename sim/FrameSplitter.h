#pragma once

#include <QByteArray>
#include <QList>

/// Cuts the byte stream from the line into request frames: by the length the function code
/// gives, and at a silence, so that a stray byte cannot hold up the frames after it.
class FrameSplitter {
public:
    explicit FrameSplitter(int silenceMs = 10) : silenceMs_(silenceMs) {}

    /// Takes bytes that arrived at nowMs; returns the frames they complete.
    QList<QByteArray> feed(const QByteArray& bytes, qint64 nowMs);
    /// The bytes held once the line has been silent long enough, as one frame; else empty.
    QByteArray flushIfSilent(qint64 nowMs);
    /// When the bytes held will count as a frame; -1 when none are held.
    qint64 silenceDeadline() const;

    /// The length libmodbus gives a request from its first bytes, as its slave reads it:
    /// 8 for functions 1 to 6, 9 + byte count for 15 and 16, 10 for 22, 13 + byte count for
    /// 23, 4 for any other function. 0 while the bytes do not tell yet.
    static int RequestLength(const QByteArray& head);
    /// True for the functions whose request length libmodbus knows from their content.
    static bool HasKnownLength(int function);

private:
    QByteArray held_;
    qint64 lastByteMs_ = 0;
    int silenceMs_;
};
