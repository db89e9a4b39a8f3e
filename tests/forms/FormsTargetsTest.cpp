#include "LinkClosure.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The forms and texts put the link's kinds into words for the window, recorder-cli and the
// collector alike: they stand on the link and QtCore, never on a window or another room.
TEST(FormsRoom, StandsOnTheLinkAndQtCoreAlone) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(FORMS_ROOM_LINKS));
    ASSERT_TRUE(targets.has_value()) << FORMS_ROOM_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    ASSERT_TRUE(std::any_of(targets->begin(), targets->end(), [](const LinkedTarget& t) {
        return t.name == "forms";
    })) << all;
    for (const LinkedTarget& target : *targets) {
        const std::string name = target.name.toStdString();
        if (target.room == QStringLiteral("imported")) {
            EXPECT_FALSE(target.name.endsWith(QStringLiteral("::Widgets")) ||
                         target.name.endsWith(QStringLiteral("::Gui")))
                << name << " in " << all;
        } else {
            EXPECT_TRUE(target.room == QStringLiteral("forms") ||
                        target.room == QStringLiteral("link"))
                << name << " from " << target.room.toStdString() << " in " << all;
        }
    }
}

}  // namespace
