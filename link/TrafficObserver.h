#pragma once

#include "Frames.h"
#include "ReplyCheck.h"

#include <QByteArray>
#include <QtGlobal>

/// Sees every frame the transaction engine puts on the line and every byte it takes off. The
/// line's check tells how the bytes are cut into frames.
class TrafficObserver {
public:
    virtual ~TrafficObserver() = default;
    /// Bytes that were waiting when a request was about to go out, and were dropped.
    virtual void discarded(const QByteArray& bytes, FrameCheck check) = 0;
    /// Bytes that came after a transaction without a reply of its own had ended, dropped
    /// before the next request; lateMs is how long after that request's limit they came, -1
    /// when that is not known (they came while the port was idle).
    virtual void arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs,
                             FrameCheck check) {
        (void)request;
        (void)lateMs;
        discarded(bytes, check);
    }
    /// A request went out.
    virtual void sent(const QByteArray& frame) = 0;
    /// What the line held when the transaction for the request ended, exactly as taken, and
    /// the engine's one judgement of it (the bytes after other stations' frames, CheckReply).
    virtual void taken(const QByteArray& request, const QByteArray& bytes,
                       const CheckedReply& checked, FrameCheck check) = 0;
};
