#include "PortTable.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PortTable, NamesDevicesAndPassesOverBadLines) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("ports.set"),
                 "4,\"/dev/ttyUSB0\"\r\nnonsense\r\n7 , \"/tmp/sim link\"\r\n\"x\r\n");
    QString problems;
    const QMap<int, QString> table = PortTable::Read(folder.path(), &problems);
    EXPECT_EQ(table.value(4), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(table.value(7), QStringLiteral("/tmp/sim link"));
    EXPECT_EQ(table.size(), 2);
    EXPECT_TRUE(problems.contains(QStringLiteral("2"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("4"))) << problems.toStdString();
}

TEST(PortTable, NoiseNamesTheFirstFewLinesAndHowManyMore) {
    TempProgramFolder folder;
    QByteArray noise = "4,\"/dev/ttyUSB0\"\r\n";
    for (int n = 0; n < 200000; ++n)
        noise += "\"" + QByteArray::number(n) + "\r\n";
    folder.write(QStringLiteral("ports.set"), noise);
    QString problems;
    const QMap<int, QString> table = PortTable::Read(folder.path(), &problems);
    EXPECT_EQ(table.value(4), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(problems, QStringLiteral("ports.set 第 2、3、4、5、6 行无法识别，已忽略；另有 199995 "
                                       "行同样无法识别。"));
}

TEST(PortTable, IsEmptyWithoutTheFile) {
    TempProgramFolder folder;
    QString problems;
    EXPECT_TRUE(PortTable::Read(folder.path(), &problems).isEmpty());
    EXPECT_TRUE(problems.isEmpty());
}

TEST(PortTable, ReloadTakesTheFileAsItIsNowAndResolvesThroughIt) {
    TempProgramFolder folder;
    PortTable table(folder.path());
    const auto resolve = table.resolver();
    EXPECT_TRUE(resolve(4).isEmpty());
    folder.write(QStringLiteral("ports.set"), "4,\"tcp://gateway.local:4001\"\r\n");
    table.reload();
    EXPECT_EQ(resolve(4), QStringLiteral("tcp://gateway.local:4001"));
    folder.write(QStringLiteral("ports.set"), "5,\"/dev/ttyUSB0\"\r\n");
    table.reload();
    EXPECT_TRUE(resolve(4).isEmpty());
    EXPECT_EQ(table.deviceFor(5), QStringLiteral("/dev/ttyUSB0"));
}

}  // namespace
