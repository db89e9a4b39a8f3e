/*
 * Checks that FileErrors::Reason gives the same Chinese wording whether it gets an errno value,
 * the system's own text or a QFile that has just failed. The table covers the first two forms, and
 * the later tests cause real failures in a temporary folder. A text it does not know is quoted,
 * and an empty one gets a fixed phrase.
 */
#include "FileErrors.h"
#include "TempProgramFolder.h"
#include "WholeFileWrite.h"

#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The field what becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ from row to row.
struct ErrnoCase {
    const char* what;
    int number;
    const char* words;
};

class SystemReasons : public ::testing::TestWithParam<ErrnoCase> {};

// Whether the system's reason comes as a number or as its own words, the message gets ours.
TEST_P(SystemReasons, AreSaidInTheProgramsWords) {
    const QString words = QString::fromUtf8(GetParam().words);
    EXPECT_EQ(FileErrors::Reason(GetParam().number), words);
    // The text is asked of the running system instead of being written out here, because strerror
    // may word it differently by platform and locale.
    const QString system = QString::fromLocal8Bit(std::strerror(GetParam().number));
    EXPECT_EQ(FileErrors::Reason(system), words) << system.toStdString();
    // Qt's own texts that end in the system's reason.
    EXPECT_EQ(FileErrors::Reason(QStringLiteral("Failure to write block: ") + system), words);
}

INSTANTIATE_TEST_SUITE_P(
    Errno, SystemReasons,
    ::testing::Values(ErrnoCase{"no_such_file", ENOENT, "没有这个文件或文件夹"},
                      ErrnoCase{"no_permission", EACCES, "没有权限"},
                      ErrnoCase{"disk_full", ENOSPC, "磁盘已满"},
                      ErrnoCase{"a_folder", EISDIR, "这是一个文件夹，不是文件"},
                      ErrnoCase{"read_only_file_system", EROFS, "文件系统是只读的"},
                      ErrnoCase{"file_exists", EEXIST, "文件已经存在"},
                      ErrnoCase{"not_a_folder_on_the_way", ENOTDIR, "路径中有一段不是文件夹"},
                      ErrnoCase{"name_too_long", ENAMETOOLONG, "文件名太长"},
                      ErrnoCase{"input_output", EIO, "读写设备时出错（输入/输出错误）"},
                      ErrnoCase{"not_a_terminal", ENOTTY, "不是串口一类的设备"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FileReasons, OfRealFilesAreInTheProgramsWords) {
    TempProgramFolder folder;
    QFile missing(folder.filePath(QStringLiteral("no-such.txt")));
    // The open has to fail first, since Reason reads the error that the QFile keeps from it.
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrors::Reason(missing), QStringLiteral("没有这个文件或文件夹"));

    QFile aFolder(folder.path());
    EXPECT_FALSE(aFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrors::Reason(aFolder), QStringLiteral("这是一个文件夹，不是文件"));

    // This file is needed by both checks that follow: NewOnly must find it in place, and the path
    // after that must run through it as if it were a folder.
    folder.write(QStringLiteral("there.txt"), "x");
    QFile there(folder.filePath(QStringLiteral("there.txt")));
    EXPECT_FALSE(there.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    EXPECT_EQ(FileErrors::Reason(there), QStringLiteral("文件已经存在"));

    QFile underAFile(folder.filePath(QStringLiteral("there.txt/inside.txt")));
    EXPECT_FALSE(underAFile.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileErrors::Reason(underAFile), QStringLiteral("路径中有一段不是文件夹"));

#ifdef Q_OS_UNIX
    // A device that is always full, as a disk is at its last block.
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered sends the byte to the device at once, so write itself fails. With a buffer the
    // error would show only at a flush. Where the device cannot be opened the check is skipped.
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        EXPECT_EQ(full.write("x", 1), -1);
        EXPECT_EQ(FileErrors::Reason(full), QStringLiteral("磁盘已满"));
    }
    // Root may write regardless of permission bits, so the refusal expected here would not happen.
    if (::geteuid() != 0) {
        // A folder only its owner may read: nothing may be written into it.
        ASSERT_TRUE(
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString why;
        EXPECT_FALSE(
            WholeFileWrite::Replace(folder.filePath(QStringLiteral("comm.set")), "x", &why));
        EXPECT_TRUE(why.contains(QStringLiteral("没有权限"))) << why.toStdString();
        // Write permission is given back so that the folder's contents can be removed afterwards.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    }
#endif
}

TEST(FileReasons, ATextNotKnownKeepsTheSystemsWordsAfterOurs) {
    EXPECT_EQ(FileErrors::Reason(QStringLiteral("Quota of gremlins exceeded")),
              QStringLiteral("系统报告“Quota of gremlins exceeded”"));
    EXPECT_EQ(FileErrors::Reason(QString()), QStringLiteral("原因不明"));
}

}  // namespace
