#include "LinkClosure.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The alarms are judged the same in the window, the command line and the collector, so the
// room stands on QtCore and the rooms of the values it judges, never on a window.
TEST(AlarmsRoom, StandsOnQtCoreAndTheValuesItJudges) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(ALARMS_ROOM_LINKS));
    ASSERT_TRUE(targets.has_value()) << ALARMS_ROOM_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    ASSERT_TRUE(std::any_of(targets->begin(), targets->end(), [](const LinkedTarget& t) {
        return t.name == "alarms_core";
    })) << all;
    // app and forms lend their QtCore helpers (the JSON key scan, the whole-file writer, the
    // forms and texts), and paint the curve cut the live values' trend builds on; a window or
    // a painter of theirs would bring Qt's widgets or GUI, which the check of imported modules
    // below refuses.
    const QStringList rooms{QStringLiteral("alarms"),  QStringLiteral("acquisition"),
                            QStringLiteral("records"), QStringLiteral("link"),
                            QStringLiteral("app"),     QStringLiteral("forms"),
                            QStringLiteral("paint")};
    for (const LinkedTarget& target : *targets) {
        if (target.room == QLatin1String("imported")) {
            // Qt's core and what it brings itself (threads, atomics), no other Qt module.
            const bool otherQt = target.name.startsWith(QLatin1String("Qt6::")) &&
                                 target.name != QLatin1String("Qt6::Core") &&
                                 target.name != QLatin1String("Qt6::Platform");
            EXPECT_FALSE(otherQt) << target.name.toStdString() << " in " << all;
        } else {
            EXPECT_TRUE(rooms.contains(target.room))
                << target.name.toStdString() << " from " << target.room.toStdString();
        }
    }
}

}  // namespace
