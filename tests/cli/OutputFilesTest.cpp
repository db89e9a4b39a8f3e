/*
 * Checks the two questions OutputFiles answers about paths: whether two of them lead to the same
 * file, and whether one can be written. CannotWrite returns the reason as text, so an empty
 * optional means that writing is possible. Every test works in a temporary folder of its own, with
 * at() making the paths.
 */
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
    // The folder sub does not exist, so the ".." has to be resolved in the path itself, not on the
    // disk.
    EXPECT_TRUE(OutputFiles::SameFile(at("both.out"), at("sub/../both.out")));
    EXPECT_FALSE(OutputFiles::SameFile(at("a.txt"), at("a.xls")));
}

TEST_F(OutputFilesIn, ALinkToTheOtherFileIsTheSameFile) {
    // The unnamed QFile is destroyed at the end of the statement, which closes it and leaves an
    // empty file.
    QFile(at("records.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(at("records.txt"), at("records.xls")));
    EXPECT_TRUE(OutputFiles::SameFile(at("records.txt"), at("records.xls")));
}

TEST_F(OutputFilesIn, AFileNotYetMadeInALinkedFolderIsTheSameFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(at("real"), at("alias")));
    // out exists under neither name, so only the folders can show that the paths meet.
    EXPECT_TRUE(OutputFiles::SameFile(at("real/out"), at("alias/out")));
    EXPECT_FALSE(OutputFiles::SameFile(at("real/out"), at("alias/other")));
}

TEST_F(OutputFilesIn, AFileThatCanBeWrittenIsPassedAndThePassLeavesNothingBehind) {
    EXPECT_FALSE(OutputFiles::CannotWrite(at("new.txt")).has_value());
    QFile(at("old.txt")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(OutputFiles::CannotWrite(at("old.txt")).has_value());
    // The check must neither leave new.txt behind nor remove old.txt, which was there before.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("old.txt")});
}

TEST_F(OutputFilesIn, WhatCannotBeWrittenIsNamedWithItsPath) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile(at("plain")).open(QIODevice::WriteOnly);
    // named can differ from name: for missing/out.txt the reason must point at the folder missing,
    // the part that is at fault.
    struct Case {
        QString name;
        QString named;  // the path the reason must name
        QString why;
    };
    const Case cases[] = {
        {at("missing/out.txt"), at("missing"), QStringLiteral("不存在")},
        {at("folder"), at("folder"), QStringLiteral("是一个文件夹")},
        {at("plain/out.txt"), at("plain"), QStringLiteral("不是文件夹")},
        // Longer than a file name may be.
        {at("folder/") + QString(300, QLatin1Char('n')),
         at("folder/") + QString(300, QLatin1Char('n')), QStringLiteral("不能写入")},
        // A device is no file to write an export into.
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null"), QStringLiteral("不是普通文件")},
        // No user, not even root, makes files in /proc.
        {QStringLiteral("/proc/out.txt"), QStringLiteral("/proc/out.txt"),
         QStringLiteral("不能写入")},
    };
    for (const Case& c : cases) {
        const std::optional<QString> why = OutputFiles::CannotWrite(c.name);
        ASSERT_TRUE(why.has_value()) << c.name.toStdString();
        EXPECT_TRUE(why->contains(QStringLiteral("“%1”").arg(c.named))) << why->toStdString();
        EXPECT_TRUE(why->contains(c.why)) << why->toStdString();
    }
}

}  // namespace
