#include "RecorderProfile.h"

std::optional<int> BaudCodeOfRate(int rate) {
    constexpr int kRates[] = {4800, 9600, 14400, 19200, 38400};
    for (int code = 1; code <= 5; ++code) {
        if (kRates[code - 1] == rate) return code;
    }
    return std::nullopt;
}
