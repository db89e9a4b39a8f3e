#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The command line proves that the rooms' logic stands without a window: it must never pull
// in Qt's widgets or GUI libraries, not even through a room's library.
TEST(RecorderCli, LinksNeitherWidgetsNorGui) {
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty()) GTEST_SKIP() << "no ldd";
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(RECORDER_CLI_PATH)});
    ASSERT_TRUE(ldd.waitForFinished());
    const QByteArray libraries = ldd.readAllStandardOutput();
    ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.constData();
    EXPECT_FALSE(libraries.contains("libQt6Widgets")) << libraries.constData();
    EXPECT_FALSE(libraries.contains("libQt6Gui")) << libraries.constData();
}

// The rooms' libraries are static, so ldd cannot see them: the build writes every target
// recorder-cli links, with its folder, and none of them may be a window's.
TEST(RecorderCli, LinksNoTargetOfTheWindowRooms) {
    QFile file(QStringLiteral(RECORDER_CLI_LINKS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << RECORDER_CLI_LINKS;
    QStringList rooms;
    QStringList targets;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2) continue;
        targets << QString::fromUtf8(fields[0]);
        rooms << QString::fromUtf8(fields[1]);
    }
    const std::string all = targets.join(QLatin1Char(' ')).toStdString();
    // The accounts come from their own room, the port from the link.
    EXPECT_TRUE(rooms.contains(QStringLiteral("users"))) << all;
    EXPECT_TRUE(rooms.contains(QStringLiteral("link"))) << all;
    for (int i = 0; i < targets.size(); ++i) {
        EXPECT_NE(rooms[i], QStringLiteral("ui")) << targets[i].toStdString();
        EXPECT_FALSE(targets[i].endsWith(QStringLiteral("_widgets"))) << targets[i].toStdString();
        EXPECT_NE(targets[i], QStringLiteral("Qt6::Widgets"));
        EXPECT_NE(targets[i], QStringLiteral("Qt6::Gui"));
    }
}

}  // namespace
