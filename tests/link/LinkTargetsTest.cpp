#include "LinkClosure.h"

#include <gtest/gtest.h>

namespace {

// The link is the protocol core: every library of its room stands on the room itself and
// installed libraries without widgets or GUI, so no panel and no other room creeps in
// beneath the protocol.
TEST(LinkRoom, StandsOnItselfAloneWithoutWidgets) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(LINK_ROOM_LINKS));
    ASSERT_TRUE(targets.has_value()) << LINK_ROOM_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    ASSERT_TRUE(std::any_of(targets->begin(), targets->end(), [](const LinkedTarget& t) {
        return t.name == "link_core";
    })) << all;
    for (const LinkedTarget& target : *targets) {
        const std::string name = target.name.toStdString();
        if (target.room == QStringLiteral("imported")) {
            EXPECT_FALSE(target.name.endsWith(QStringLiteral("::Widgets")) ||
                         target.name.endsWith(QStringLiteral("::Gui")))
                << name << " in " << all;
        } else {
            EXPECT_EQ(target.room, QStringLiteral("link")) << name << " in " << all;
        }
    }
}

}  // namespace
