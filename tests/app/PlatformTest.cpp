/*
 * Tries the operating-system calls behind Platform on real files, a pipe and real signals: who may
 * use a file, flushing to disk, and stop requests. Each test makes its own temporary folder or
 * descriptors. The signal test needs a running QCoreApplication, because the requests arrive
 * through its event loop.
 */
#include "Platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace {

// The permissions come last, since a read-only mode set earlier could stop the writing. A second
// call in the same folder reuses the file, which must still be writable then.
QString FileWith(const QTemporaryDir& folder, QFileDevice::Permissions permissions) {
    const QString path = folder.filePath(QStringLiteral("secret"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\n");
    file.close();
    EXPECT_TRUE(QFile::setPermissions(path, permissions));
    return path;
}

TEST(Platform, TellsWhoMayUseAFile) {
    QTemporaryDir folder;
    EXPECT_FALSE(Platform::AccessOf(folder.filePath(QStringLiteral("none"))).has_value());

    const auto own = Platform::AccessOf(FileWith(folder, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(own->plainFile);
    EXPECT_TRUE(own->ownedByUser);
    EXPECT_EQ(own->mode, 0600u);
    EXPECT_FALSE(own->openToOthers());

    const auto shared = Platform::AccessOf(FileWith(folder, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(shared.has_value());
    // 0440 is read for owner and group; the group bit alone is enough to count as open to others.
    EXPECT_EQ(shared->mode, 0440u);
    EXPECT_TRUE(shared->openToOthers());

    const auto folderItself = Platform::AccessOf(folder.path());
    ASSERT_TRUE(folderItself.has_value());
    EXPECT_FALSE(folderItself->plainFile);
}

// A pipe keeps nothing for the disk; neither does a file never opened.
TEST(Platform, SyncsWhatAFileHoldsAndAcceptsWhatHoldsNothing) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("data")));
    // Unbuffered, so the bytes have reached the descriptor before it is synced.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    file.write("data");
    EXPECT_TRUE(Platform::SyncToDisk(file.handle()));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_TRUE(Platform::SyncToDisk(ends[1]));
    ::close(ends[0]);
    ::close(ends[1]);
    // QFile::handle() gives -1 for a file that is not open.
    EXPECT_TRUE(Platform::SyncToDisk(-1));
}

TEST(Platform, AStopRequestComesThroughTheEventLoop) {
    std::vector<int> heard;
    {
        const std::unique_ptr<QObject> catcher =
            Platform::CatchStopRequests([&](int signal) { heard.push_back(signal); });
        ASSERT_NE(catcher, nullptr);
        std::raise(SIGTERM);
        std::raise(SIGINT);
        // raise() returns only after the handler has run, so an empty list shows that the callback
        // waits for the loop.
        EXPECT_TRUE(heard.empty()) << "told from the handler, not the event loop";
        const QDeadlineTimer deadline(10000);
        while (heard.size() < 2 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_EQ(heard, (std::vector<int>{SIGTERM, SIGINT}));
}

}  // namespace
