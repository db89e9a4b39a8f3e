/*
 * Checks how ports.set is read into a map from port number to device, and how the names in it
 * become the devices to open. Read() is tested for bad lines and the report it gives about them.
 * PortTable objects are tested for resolving names from the program folder and for following the
 * file after reload(). The order matters there: a change in the file shows in deviceFor() and
 * resolver() after a reload.
 */
#include "PortTable.h"
#include "TempProgramFolder.h"

#include <QDir>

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

// A missing file is a normal state, not a problem to report.
TEST(PortTable, IsEmptyWithoutTheFile) {
    TempProgramFolder folder;
    QString problems;
    EXPECT_TRUE(PortTable::Read(folder.path(), &problems).isEmpty());
    EXPECT_TRUE(problems.isEmpty());
}

struct NameCase {
    const char* what;
    const char* line;    // the device in ports.set
    const char* device;  // what the port opens; "DIR" stands for the program folder
};

class DeviceNames : public ::testing::TestWithParam<NameCase> {};

// A device in ports.set is read as recorder-cli --port reads one, from the program folder,
// where ports.set lies: the port opens the same device whatever folder the program runs in.
TEST_P(DeviceNames, AreReadAsTheCommandLineReadsThemFromTheProgramFolder) {
    TempProgramFolder folder;
    // This file makes the difference between two bare names: rec.pty is found in the folder and
    // resolves there, while ttyUSB0 is not there and becomes /dev/ttyUSB0. A name with a slash,
    // such as sim/rec.pty, is taken from the folder although no such file exists.
    folder.write(QStringLiteral("rec.pty"), {});
    folder.write(QStringLiteral("ports.set"),
                 QStringLiteral("4,\"%1\"\r\n").arg(QString::fromUtf8(GetParam().line)).toUtf8());
    PortTable table(folder.path());
    table.reload();
    const QString expected =
        QString::fromUtf8(GetParam().device)
            .replace(QStringLiteral("DIR"), QDir(folder.path()).absolutePath());
    // The table, its resolver and the free function must agree, since a device may be asked for by
    // any of the three ways. Network addresses pass through them unchanged.
    EXPECT_EQ(table.deviceFor(4), expected);
    EXPECT_EQ(table.resolver()(4), expected);
    EXPECT_EQ(DeviceOfName(QString::fromUtf8(GetParam().line), folder.path()), expected);
    EXPECT_TRUE(table.deviceFor(5).isEmpty()) << "no line, no device: the port's own default";
}

INSTANTIATE_TEST_SUITE_P(
    PortsSet, DeviceNames,
    ::testing::Values(NameCase{"absolute", "/dev/ttyUSB0", "/dev/ttyUSB0"},
                      NameCase{"bare_name_of_a_system_device", "ttyUSB0", "/dev/ttyUSB0"},
                      NameCase{"relative_path", "./rec.pty", "DIR/rec.pty"},
                      NameCase{"path_into_a_folder", "sim/rec.pty", "DIR/sim/rec.pty"},
                      NameCase{"bare_name_of_a_file_there", "rec.pty", "DIR/rec.pty"},
                      NameCase{"name_starting_with_a_colon", ":rec.pty", "DIR/:rec.pty"},
                      NameCase{"device_server", "tcp://192.168.1.20:4001",
                               "tcp://192.168.1.20:4001"},
                      NameCase{"gateway", "mbtcp://[::1]:502", "mbtcp://[::1]:502"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PortTable, ReloadTakesTheFileAsItIsNowAndResolvesThroughIt) {
    TempProgramFolder folder;
    PortTable table(folder.path());
    // Taken once, before ports.set exists, and used after both reloads: it looks into the table as
    // it is at the call, so the table must outlive it.
    const auto resolve = table.resolver();
    EXPECT_TRUE(resolve(4).isEmpty());
    folder.write(QStringLiteral("ports.set"), "4,\"tcp://gateway.local:4001\"\r\n");
    table.reload();
    EXPECT_EQ(resolve(4), QStringLiteral("tcp://gateway.local:4001"));
    // The new file has no line for port 4, and the reload must drop the old entry instead of
    // merging the two files.
    folder.write(QStringLiteral("ports.set"), "5,\"/dev/ttyUSB0\"\r\n");
    table.reload();
    EXPECT_TRUE(resolve(4).isEmpty());
    EXPECT_EQ(table.deviceFor(5), QStringLiteral("/dev/ttyUSB0"));
}

}  // namespace
