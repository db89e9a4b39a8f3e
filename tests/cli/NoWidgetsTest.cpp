#include "LinkClosure.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The command line proves that the rooms' logic stands without a window: it must never pull
// in Qt's widgets, not even through a room's library. It paints the record chart's picture,
// so Qt's GUI library is there, and nothing above it.
TEST(RecorderCli, LinksNoWidgets) {
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty()) GTEST_SKIP() << "no ldd";
    // The program, and the library of the commands it opens.
    for (const char* file : {RECORDER_CLI_PATH, RECORDER_CLI_COMMANDS_PATH}) {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QString::fromUtf8(file)});
        ASSERT_TRUE(ldd.waitForFinished());
        const QByteArray libraries = ldd.readAllStandardOutput();
        ASSERT_TRUE(libraries.contains("libQt6Core")) << file << libraries.constData();
        EXPECT_FALSE(libraries.contains("libQt6Widgets")) << file << libraries.constData();
        EXPECT_FALSE(libraries.contains("libQt6Charts")) << file << libraries.constData();
    }
}

// The rooms' libraries are static, so ldd cannot see them: the build writes every target
// recorder-cli links, with its room, and none of them may be a window's or the widget kit.
TEST(RecorderCli, LinksNoTargetOfTheWindowRooms) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(RECORDER_CLI_LINKS));
    ASSERT_TRUE(targets.has_value()) << RECORDER_CLI_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    const auto inRoom = [&](const QString& room) {
        return std::any_of(targets->begin(), targets->end(),
                           [&](const LinkedTarget& target) { return target.room == room; });
    };
    // The accounts come from their own room, the port's table and rates from the port room,
    // the line itself from the link, the collector service from its own.
    EXPECT_TRUE(inRoom(QStringLiteral("users"))) << all;
    EXPECT_TRUE(inRoom(QStringLiteral("port"))) << all;
    EXPECT_TRUE(inRoom(QStringLiteral("link"))) << all;
    EXPECT_TRUE(inRoom(QStringLiteral("collector"))) << all;
    for (const LinkedTarget& target : *targets) {
        const std::string name = target.name.toStdString();
        EXPECT_NE(target.room, QStringLiteral("ui")) << name;
        EXPECT_NE(target.room, QStringLiteral("widgets")) << name;
        EXPECT_FALSE(target.name.endsWith(QStringLiteral("_widgets"))) << name;
        EXPECT_NE(target.name, QStringLiteral("Qt6::Widgets")) << all;
        EXPECT_NE(target.name, QStringLiteral("Qt6::Charts")) << all;
    }
}

// Only the record chart's picture and the report paint: every other library under the
// commands, the chart's own records and figures and the archive among them, stands on QtCore
// without Qt's GUI library.
TEST(RecorderCli, PaintsOnlyThroughTheRecordChartsPictureAndTheReport) {
    const std::optional<std::vector<LinkedTarget>> targets =
        ReadLinkClosure(QStringLiteral(RECORDER_CLI_LOGIC_LINKS));
    ASSERT_TRUE(targets.has_value()) << RECORDER_CLI_LOGIC_LINKS;
    const std::string all = TargetNames(*targets).toStdString();
    EXPECT_NE(all.find("chart_logic"), std::string::npos) << all;
    EXPECT_NE(all.find("export_logic"), std::string::npos) << all;
    EXPECT_NE(all.find("archive_core"), std::string::npos) << all;
    for (const LinkedTarget& target : *targets) {
        const std::string name = target.name.toStdString();
        EXPECT_NE(target.name, QStringLiteral("Qt6::Gui")) << all;
        EXPECT_NE(target.name, QStringLiteral("Qt6::Widgets")) << all;
        EXPECT_NE(target.name, QStringLiteral("chart_picture")) << all;
        EXPECT_NE(target.name, QStringLiteral("curve_paint")) << all;
        EXPECT_FALSE(target.name.startsWith(QStringLiteral("report_"))) << all;
    }
}

}  // namespace
