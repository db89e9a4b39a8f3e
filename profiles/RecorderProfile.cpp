/*
 * Converts between line rates and baud codes through one table, where code n sits at index n - 1.
 */
#include "RecorderProfile.h"

namespace {

// "值对应波特率 1-4800 2-9600 3-14400 4-19200 5-38400"
constexpr int kRates[] = {4800, 9600, 14400, 19200, 38400};

}  // namespace

std::optional<int> BaudCodeOfRate(int rate) {
    for (int code = 1; code <= 5; ++code) {
        if (kRates[code - 1] == rate) return code;
    }
    return std::nullopt;
}

// A code outside 1 to 5 gives 0.
int RateOfBaudCode(int code) {
    return code >= 1 && code <= 5 ? kRates[code - 1] : 0;
}
