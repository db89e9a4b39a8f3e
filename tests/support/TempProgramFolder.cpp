/*
 * Reads and writes files in a test's temporary folder, and reports a folder or a write that fails
 * to GoogleTest.
 */
#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TempProgramFolder::TempProgramFolder() {
    EXPECT_TRUE(dir_.isValid());
}

// A failed ASSERT leaves only this method; the calling test goes on.
void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile file(filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty.
QByteArray TempProgramFolder::read(const QString& name) const {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool TempProgramFolder::exists(const QString& name) const {
    return QFile::exists(filePath(name));
}
