#pragma once

#include <functional>

/// The waits between a collector's attempts to reach its broker: 1 s after the first attempt
/// that fails, doubling to 30 s, each up to a fifth shorter at random so that collectors that
/// lost the same broker do not all come back in the same instant; from 1 s again after an
/// attempt that succeeded.
class ReconnectBackoff {
public:
    static constexpr int kFirstMs = 1000;
    static constexpr int kLongestMs = 30000;
    /// How much shorter a wait may be at random, as a part of it.
    static constexpr double kJitter = 0.2;

    /// unit gives a number from 0 to 1 (the jitter); by default the system's random numbers.
    explicit ReconnectBackoff(std::function<double()> unit = {});

    /// The wait after one more attempt that failed.
    int next();
    /// An attempt succeeded: the next loss starts again from the first wait.
    void reset() { failures_ = 0; }

private:
    std::function<double()> unit_;
    int failures_ = 0;
};
