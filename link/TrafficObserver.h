#pragma once

#include <QByteArray>

/// Sees every frame the transaction engine puts on the line and every byte it takes off.
class TrafficObserver {
public:
    virtual ~TrafficObserver() = default;
    /// Bytes that were waiting when a request was about to go out, and were dropped.
    virtual void discarded(const QByteArray& bytes) = 0;
    /// A request went out.
    virtual void sent(const QByteArray& frame) = 0;
    /// What the line held when the transaction for the request ended, exactly as taken.
    virtual void taken(const QByteArray& request, const QByteArray& bytes) = 0;
};
