#include "LinkClosure.h"

#include <gtest/gtest.h>

namespace {

// The link is the protocol core: every library of its room stands on the room itself and
// installed libraries without widgets or GUI, so no panel and no other room creeps in
// beneath the protocol.
TEST(LinkRoom, StandsOnItselfAloneWithoutWidgets) {
    ExpectStandsOnWithoutWidgets(QStringLiteral(LINK_ROOM_LINKS), QStringLiteral("link_core"),
                                 {QStringLiteral("link")});
}

}  // namespace
