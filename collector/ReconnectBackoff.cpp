#include "ReconnectBackoff.h"

#include <QRandomGenerator>

#include <algorithm>

ReconnectBackoff::ReconnectBackoff(std::function<double()> unit) : unit_(std::move(unit)) {
    if (!unit_) unit_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

int ReconnectBackoff::next() {
    // 2^5 s is past the longest wait already; the count stops growing there.
    const int doublings = std::min(failures_, 5);
    failures_ = std::min(failures_ + 1, 5);
    const int wait = std::min(kFirstMs << doublings, kLongestMs);
    const double shorter = kJitter * std::clamp(unit_(), 0.0, 1.0);
    return int(wait * (1.0 - shorter));
}
