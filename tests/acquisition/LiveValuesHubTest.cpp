/*
 * Checks how the hub hands a published read to its subscribers, and how it copes when the set of
 * subscribers changes, even in the middle of a publish. The subscribers note their calls in local
 * variables, which are compared straight after publish returns, so delivery has to happen inside
 * that call.
 */
#include "LiveValuesHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One point asked and come, holding 2500; the station number is what tells one read from another.
LiveValues Read(int station) {
    LiveValues values;
    values.station = std::uint8_t(station);
    values.asked = 1;
    values.hundredths[0] = 2500;
    values.came.set(0);
    return values;
}

TEST(LiveValuesHub, TwoSubscribersBothHearEveryReadInTheOrderTheyCame) {
    LiveValuesHub hub;
    std::vector<std::string> heard;
    hub.subscribe(
        [&](const LiveValues& v) { heard.push_back("page " + std::to_string(v.station)); });
    hub.subscribe(
        [&](const LiveValues& v) { heard.push_back("chart " + std::to_string(v.station)); });
    hub.publish(Read(21));
    hub.publish(Read(22));
    EXPECT_EQ(heard, (std::vector<std::string>{"page 21", "chart 21", "page 22", "chart 22"}));
    EXPECT_EQ(hub.subscribers(), 2);
}

TEST(LiveValuesHub, ASubscriberThatLeavesInsidePublishIsNotToldAgainNorAreOthersSkipped) {
    LiveValuesHub hub;
    std::vector<std::string> heard;
    // Captured by reference because the number is known only once subscribe returns; the callback
    // reads it later, during publish.
    int self = 0;
    self = hub.subscribe([&](const LiveValues&) {
        heard.push_back("leaving");
        hub.unsubscribe(self);  // a chart closed from inside its own redraw
    });
    hub.subscribe([&](const LiveValues&) { heard.push_back("staying"); });
    hub.publish(Read(1));
    hub.publish(Read(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"leaving", "staying", "staying"}));
    EXPECT_EQ(hub.subscribers(), 1);
}

TEST(LiveValuesHub, OneThatJoinsInsidePublishIsHeardFromTheNextReadOn) {
    LiveValuesHub hub;
    int late = 0;
    bool joined = false;
    hub.subscribe([&](const LiveValues&) {
        // The flag limits this to one newcomer. A second one, joined in the second publish, would
        // confuse later counts.
        if (!joined) hub.subscribe([&](const LiveValues&) { ++late; });
        joined = true;
    });
    hub.publish(Read(1));
    EXPECT_EQ(late, 0);
    hub.publish(Read(1));
    EXPECT_EQ(late, 1);
}

TEST(LiveValuesHub, LeavingTwiceOrWithANumberNeverGivenChangesNothing) {
    LiveValuesHub hub;
    int told = 0;
    const int first = hub.subscribe([&](const LiveValues&) { ++told; });
    const int second = hub.subscribe([&](const LiveValues&) { ++told; });
    hub.unsubscribe(first);
    hub.unsubscribe(first);
    hub.unsubscribe(0);
    hub.unsubscribe(second + 100);
    // A number is never given out twice, so an old one cannot take a newcomer off.
    const int third = hub.subscribe([&](const LiveValues&) { ++told; });
    EXPECT_NE(third, first);
    hub.unsubscribe(first);
    hub.publish(Read(1));
    // One publish reaches two subscribers, second and third: the stale, zero and unknown numbers
    // removed neither.
    EXPECT_EQ(told, 2);
}

}  // namespace
