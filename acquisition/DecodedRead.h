#pragma once

#include "ValueDecoder.h"

#include <cstdint>
#include <vector>

/// One real-time read as the value boxes got it: the station asked, how many values were
/// asked for (at most 20) and the values decoded. A value asked for but missing from values
/// did not come (no reply, a short reply).
struct DecodedRead {
    std::uint8_t station = 0;
    int asked = 0;
    std::vector<DecodedValue> values;
};
