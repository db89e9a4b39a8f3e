#pragma once

#include "Messages.h"

#include <vector>

/// Keeps every message instead of showing it.
class RecordingMessages : public Messages {
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};
