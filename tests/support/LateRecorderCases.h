#pragma once

#include <gtest/gtest.h>

#include <string>

/// A recorder whose every reply comes lateMs after its request, with the fixed waits or the
/// reply-complete option: 400 ms is past a 300 ms wait, 750 ms past twice that.
struct LateCase {
    const char* name;
    bool wholeReply;
    int lateMs;
};

inline auto LateCases() {
    return ::testing::Values(
        LateCase{"FixedWaits400", false, 400}, LateCase{"FixedWaits750", false, 750},
        LateCase{"WholeReply400", true, 400}, LateCase{"WholeReply750", true, 750});
}

inline std::string LateCaseName(const ::testing::TestParamInfo<LateCase>& info) {
    return info.param.name;
}
