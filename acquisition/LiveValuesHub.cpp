#include "LiveValuesHub.h"

#include <algorithm>

int LiveValuesHub::subscribe(Subscriber subscriber) {
    subscribers_.emplace_back(++lastId_, std::move(subscriber));
    return lastId_;
}

void LiveValuesHub::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

void LiveValuesHub::publish(const LiveValues& values) {
    // A copy, so a subscriber that leaves or joins while it is told changes nothing under us.
    const auto subscribers = subscribers_;
    for (const auto& [id, subscriber] : subscribers) {
        if (std::any_of(subscribers_.begin(), subscribers_.end(),
                        [id = id](const auto& entry) { return entry.first == id; }))
            subscriber(values);
    }
}
