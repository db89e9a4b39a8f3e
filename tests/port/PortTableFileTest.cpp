/*
 * Checks how a port's device is written into ports.set and how a lasting name is found for a
 * device. SetDevice is run on whole files and its result compared byte for byte, so lines that
 * belong to other ports, or that cannot be read, must survive unchanged. StableNameOf is given a
 * by-id folder made by the test, with a link to one of two files.
 */
#include "PortTableFile.h"
#include "SerialDevices.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct TableCase {
    const char* name;
    const char* before;  // nullptr: no ports.set yet
    const char* after;
};

class SetDevice : public ::testing::TestWithParam<TableCase> {};

// Port 4 is the one written in each case. With two lines for it, as in a, b, c for ports 4, 3, 4,
// the first is replaced where it stands and the later one dropped, so the port has a single line
// left.
TEST_P(SetDevice, WritesThePortsLineAndKeepsTheOthers) {
    TempProgramFolder folder;
    // With a null before, no file is made, and SetDevice has to create ports.set itself.
    if (GetParam().before) folder.write(QStringLiteral("ports.set"), GetParam().before);
    QString why;
    ASSERT_TRUE(
        PortTableFile::SetDevice(folder.path(), 4, QStringLiteral("/dev/serial/by-id/usb-X"), &why))
        << why.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("ports.set")), QByteArray(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SetDevice,
    ::testing::Values(
        TableCase{"NoFileYet", nullptr, "4,\"/dev/serial/by-id/usb-X\"\r\n"},
        TableCase{"ReplacesThePortsLineInPlace",
                  "3,\"/dev/ttyUSB0\"\r\n4,\"/dev/ttyUSB1\"\r\n5,\"/dev/ttyS4\"\r\n",
                  "3,\"/dev/ttyUSB0\"\r\n4,\"/dev/serial/by-id/usb-X\"\r\n5,\"/dev/ttyS4\"\r\n"},
        TableCase{"AddsALineForANewPort", "3,\"/dev/ttyUSB0\"\r\n",
                  "3,\"/dev/ttyUSB0\"\r\n4,\"/dev/serial/by-id/usb-X\"\r\n"},
        TableCase{"KeepsLinesItCannotReadAsTheyAre", "what is this\r\n\r\n4,\"/dev/old\"\r\n",
                  "what is this\r\n\r\n4,\"/dev/serial/by-id/usb-X\"\r\n"},
        TableCase{"LeavesOneLineForThePort", "4,\"/dev/a\"\r\n3,\"/dev/b\"\r\n4,\"/dev/c\"\r\n",
                  "4,\"/dev/serial/by-id/usb-X\"\r\n3,\"/dev/b\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetDeviceFailure, AFolderThatCannotBeWrittenGivesTheReasonAndChangesNothing) {
    TempProgramFolder folder;
    QString why;
    // The missing folder is not created for the caller; the call returns false and the reason
    // names ports.set.
    EXPECT_FALSE(PortTableFile::SetDevice(folder.filePath(QStringLiteral("no-such-folder")), 4,
                                          QStringLiteral("/dev/ttyUSB0"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("ports.set"))) << why.toStdString();
}

TEST(StableName, IsTheByIdLinkThatLeadsToTheDevice) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("ttyUSB7"), "");
    folder.write(QStringLiteral("ttyUSB8"), "");
    const QString byId = folder.filePath(QStringLiteral("by-id"));
    ASSERT_TRUE(QDir().mkpath(byId));
    // QFile::link takes the target first and the link's name second. ttyUSB7 gets a link and
    // ttyUSB8 none, so the second lookup must give an empty string and not some other device's
    // name.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("ttyUSB7")),
                            byId + QStringLiteral("/usb-FTDI_A1-if00-port0")));
    EXPECT_EQ(SerialDevices::StableNameOf(folder.filePath(QStringLiteral("ttyUSB7")), byId),
              byId + QStringLiteral("/usb-FTDI_A1-if00-port0"));
    EXPECT_EQ(SerialDevices::StableNameOf(folder.filePath(QStringLiteral("ttyUSB8")), byId),
              QString());
}

}  // namespace
