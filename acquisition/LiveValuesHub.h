#pragma once

#include "LiveValues.h"

#include <functional>
#include <utility>
#include <vector>

/// Where every real-time read is published once, to every subscriber in the order they came
/// (the value page, the trend chart, the command line, a broker publisher). A subscriber runs
/// inside the transaction that read the values, so it must not wait.
class LiveValuesHub {
public:
    using Subscriber = std::function<void(const LiveValues&)>;

    /// The number it returns takes the subscriber off again.
    int subscribe(Subscriber subscriber);
    /// A number not (or no longer) given out is ignored, so a subscriber may leave twice.
    void unsubscribe(int id);
    /// Tells every subscriber; one that subscribes or leaves meanwhile is heard from next time.
    void publish(const LiveValues& values);
    /// How many subscribers hear the next read.
    int subscribers() const { return int(subscribers_.size()); }

private:
    std::vector<std::pair<int, Subscriber>> subscribers_;
    int lastId_ = 0;
};
