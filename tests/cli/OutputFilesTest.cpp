#include "OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OutputFilesIn : public ::testing::Test {
protected:
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(OutputFilesIn, OneFileUnderTwoSpellingsIsTheSameFile) {
    EXPECT_TRUE(OutputFiles::SameFile(at("both.out"), at("sub/../both.out")));
    EXPECT_FALSE(OutputFiles::SameFile(at("a.txt"), at("a.xls")));
}

TEST_F(OutputFilesIn, ALinkToTheOtherFileIsTheSameFile) {
    QFile(at("records.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(at("records.txt"), at("records.xls")));
    EXPECT_TRUE(OutputFiles::SameFile(at("records.txt"), at("records.xls")));
}

TEST_F(OutputFilesIn, AFileNotYetMadeInALinkedFolderIsTheSameFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(at("real"), at("alias")));
    EXPECT_TRUE(OutputFiles::SameFile(at("real/out"), at("alias/out")));
    EXPECT_FALSE(OutputFiles::SameFile(at("real/out"), at("alias/other")));
}

}  // namespace
