#include <QProcess>
#include <QStandardPaths>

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

}  // namespace
