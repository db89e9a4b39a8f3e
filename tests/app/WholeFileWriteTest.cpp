#include "FullFileSystem.h"
#include "TempProgramFolder.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QByteArray kOld("4,19200\r\n");

struct FullDiskCase {
    const char* name;
    bool fillFirst;     // every block taken before the write
    qsizetype newSize;  // bytes of the new content
};

class WholeFileWriteOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// The buffered write of a small file fails only when it is flushed at the end; a large
// one fails halfway. Either way the old file must stay and the reason be told.
TEST_P(WholeFileWriteOnAFullDisk, KeepsTheOldFileLeavesNoTemporaryAndSaysWhy) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    disk.place(QStringLiteral("comm.set"), kOld);
    if (GetParam().fillFirst) disk.fill();

    QString why;
    const QByteArray content(GetParam().newSize, '7');
    EXPECT_FALSE(WholeFileWrite::Replace(disk.filePath(QStringLiteral("comm.set")), content, &why));
    EXPECT_EQ(disk.read(QStringLiteral("comm.set")), kOld);
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("comm.set")}) << "no temporary is left";
    // The reason in the program's words, not the system's English.
    EXPECT_TRUE(why.contains(QStringLiteral("磁盘已满"))) << why.toStdString();
    EXPECT_FALSE(why.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Writes, WholeFileWriteOnAFullDisk,
                         ::testing::Values(FullDiskCase{"OneRecordOnAFullDisk", true, 9},
                                           FullDiskCase{"LargerThanTheRoomLeft", false,
                                                        256 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileWrite, ReplacesTheFileWithTheAskedPermissions) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("login.set"));
    QString why;
    ASSERT_TRUE(WholeFileWrite::Replace(path, "one\r\n", &why, WholeFileWrite::kOwnerOnly))
        << why.toStdString();
    ASSERT_TRUE(WholeFileWrite::Replace(path, "two\r\n", &why, WholeFileWrite::kOwnerOnly));
    EXPECT_EQ(folder.read(QStringLiteral("login.set")), QByteArray("two\r\n"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, WholeFileWrite::kOwnerOnly & 0x7077);

    ASSERT_TRUE(WholeFileWrite::Replace(path, QByteArray(), &why));
    EXPECT_EQ(QFile(path).size(), 0) << "an empty content is a file of no bytes";
    EXPECT_EQ(QFile::permissions(path) & 0x7077, WholeFileWrite::kShared & 0x7077);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(WholeFileWrite, AFolderThatIsNotThereIsAReasonNotACrash) {
    TempProgramFolder folder;
    QString why;
    EXPECT_FALSE(
        WholeFileWrite::Replace(folder.filePath(QStringLiteral("missing/comm.set")), kOld, &why));
    EXPECT_FALSE(why.isEmpty());
}

#ifdef Q_OS_UNIX
// A name given for a picture or an export may be a device or a pipe (--png /dev/null): a
// temporary renamed over it would put a file where the device was, for a user allowed to
// write the folder.
TEST(WholeFileWrite, RefusesToPutAFileWhereADeviceOrAPipeOrAFolderIs) {
    TempProgramFolder folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder.filePath(QStringLiteral("to-pipe"));
    ASSERT_TRUE(QFile::link(pipe, link));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    for (const QString& path : {pipe, link, folder.filePath(QStringLiteral("sub"))}) {
        QString why;
        EXPECT_FALSE(WholeFileWrite::Replace(path, kOld, &why)) << path.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("不是普通文件")) ||
                    why.contains(QStringLiteral("文件夹")))
            << why.toStdString();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still a pipe";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                  .size(),
              3)
        << "no temporary is left";
}
#endif

}  // namespace
