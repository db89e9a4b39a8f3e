#include "LinkClosure.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The records room reads and writes the recorder through the link alone: the writes it clears
// the counter with live there, so no library of the room stands on the settings room or any
// other subsystem's; it puts the link's reasons into words through the forms and texts, and
// its page stands on the widget kit.
TEST(RecordsRoom, StandsOnTheLinkAndTheWidgetKitOnly) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(RECORDS_ROOM_LINKS));
    ASSERT_TRUE(targets.has_value()) << RECORDS_ROOM_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    ASSERT_TRUE(std::any_of(targets->begin(), targets->end(), [](const LinkedTarget& t) {
        return t.name == "records_logic";
    })) << all;
    const QStringList allowed{QStringLiteral("records"), QStringLiteral("link"),
                              QStringLiteral("forms"), QStringLiteral("widgets"),
                              QStringLiteral("imported")};
    for (const LinkedTarget& target : *targets) {
        // The one way a file is written whole, which the widget kit's windows save through, and
        // the platform seam it syncs the disk through.
        if (target.name == QStringLiteral("whole_file") ||
            target.name == QStringLiteral("platform"))
            continue;
        EXPECT_TRUE(allowed.contains(target.room))
            << target.name.toStdString() << " from " << target.room.toStdString() << " in " << all;
    }
}

}  // namespace
