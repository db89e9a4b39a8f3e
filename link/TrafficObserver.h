#pragma once

#include <QByteArray>
#include <QtGlobal>

/// Sees every frame the transaction engine puts on the line and every byte it takes off.
class TrafficObserver {
public:
    virtual ~TrafficObserver() = default;
    /// Bytes that were waiting when a request was about to go out, and were dropped.
    virtual void discarded(const QByteArray& bytes) = 0;
    /// Bytes that came after a transaction without a reply of its own had ended, dropped
    /// before the next request; lateMs is how long after that request's limit they came, -1
    /// when that is not known (they came while the port was idle).
    virtual void arrivedLate(const QByteArray& request, const QByteArray& bytes, qint64 lateMs) {
        (void)request;
        (void)lateMs;
        discarded(bytes);
    }
    /// A request went out.
    virtual void sent(const QByteArray& frame) = 0;
    /// What the line held when the transaction for the request ended, exactly as taken.
    virtual void taken(const QByteArray& request, const QByteArray& bytes) = 0;
};
