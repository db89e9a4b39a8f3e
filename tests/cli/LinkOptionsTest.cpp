/*
 * Checks how LinkOptions settles port, rate and station from the command line's options and, for
 * what these leave out, from comm.set, ports.set and ModSet.set in the program folder. The tests
 * write those files into a temporary folder, build the options with Given and open the returned
 * variant, which holds either the choice or a QString with the refusal. Further tests cover the
 * sentences that PortChoice makes of its fields.
 */
#include "CommandLine.h"
#include "LinkOptions.h"
#include "TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Option names go in without their leading dashes. An empty list leaves every option out, so that
// the folder's files decide.
ParsedOptions Given(std::initializer_list<std::pair<const char*, const char*>> values) {
    ParsedOptions options;
    for (const auto& [name, value] : values)
        options.values.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return options;
}

// One row of the port table. In a refused case device is looked for inside the message, and
// baudRate is not compared.
struct PortCase {
    const char* name;
    ParsedOptions options;
    bool commSet;
    int portNumber;      // expected; -1 when refused
    const char* device;  // expected, or a part of the refusal
    qint32 baudRate;
};

class PortChoosing : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortChoosing, TakesTheOptionsThenTheProgramFoldersFiles) {
    const PortCase& c = GetParam();
    TempProgramFolder folder;
    // These two files supply the defaults: a case that gives no option ends at port 4,
    // /dev/ttyUSB0 and 19200. ports.set is written for every case, comm.set only where the row
    // asks for it.
    if (c.commSet) folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    folder.write(QStringLiteral("ports.set"), "4,\"/dev/ttyUSB0\"\r\n");
    const auto chosen = LinkOptions::ChoosePort(c.options, folder.path());
    if (c.portNumber < 0) {
        ASSERT_TRUE(std::holds_alternative<QString>(chosen));
        EXPECT_TRUE(std::get<QString>(chosen).contains(QString::fromUtf8(c.device)))
            << std::get<QString>(chosen).toStdString();
        return;
    }
    // The text after << is evaluated only when the assertion fails, so std::get<QString> is not
    // called on a variant that holds a PortChoice.
    ASSERT_TRUE(std::holds_alternative<PortChoice>(chosen))
        << std::get<QString>(chosen).toStdString();
    const PortChoice& port = std::get<PortChoice>(chosen);
    EXPECT_EQ(port.portNumber, c.portNumber);
    EXPECT_EQ(port.device, QString::fromUtf8(c.device));
    EXPECT_EQ(port.baudRate, c.baudRate);
}

// A number is first looked up in ports.set: 4 gives /dev/ttyUSB0. Without a line there it becomes
// the ttyS device one lower, since COM counts from 1 and ttyS from 0: 7 gives /dev/ttyS6 and com9
// gives /dev/ttyS8. A port given as a device carries number 0. comm.set is needed as soon as one
// of port and rate is left out, so its absence does no harm when both are given.
INSTANTIATE_TEST_SUITE_P(
    Options, PortChoosing,
    ::testing::Values(
        PortCase{"CommSetAndItsPortTableLine", {}, true, 4, "/dev/ttyUSB0", 19200},
        PortCase{"NumberWithoutATableLine", Given({{"port", "7"}}), true, 7, "/dev/ttyS6", 19200},
        PortCase{"DevicePathHasNoNumber", Given({{"port", "/dev/pts/9"}}), true, 0, "/dev/pts/9",
                 19200},
        PortCase{"ComNameIsItsNumber", Given({{"port", "COM4"}}), true, 4, "/dev/ttyUSB0", 19200},
        PortCase{"ComNameInSmallLetters", Given({{"port", "com9"}}), true, 9, "/dev/ttyS8", 19200},
        PortCase{"ComZero", Given({{"port", "COM0"}}), true, -1, "“COM0”", 0},
        PortCase{"BareNameIsASystemDevice", Given({{"port", "ttyUSB7"}}), true, 0, "/dev/ttyUSB7",
                 19200},
        PortCase{"RateFromTheOption", Given({{"baud", "9600"}}), true, 4, "/dev/ttyUSB0", 9600},
        PortCase{"BothGivenNeedNoCommSet", Given({{"port", "4"}, {"baud", "38400"}}), false, 4,
                 "/dev/ttyUSB0", 38400},
        PortCase{"RateNotInTheList", Given({{"baud", "1200"}}), true, -1, "1200", 0},
        PortCase{"PortZero", Given({{"port", "0"}}), true, -1, "“0”", 0},
        PortCase{"EmptyPort", Given({{"port", ""}}), true, -1, "--port", 0},
        PortCase{"NoCommSetForTheDefaults", Given({{"port", "4"}}), false, -1, "comm.set", 0},
        // Only what was left out is named as missing.
        PortCase{"NoCommSetForTheRate", Given({{"port", "4"}}), false, -1, "没有给出 --baud，", 0},
        PortCase{"NoCommSetForThePort", Given({{"baud", "9600"}}), false, -1, "没有给出 --port，",
                 0},
        PortCase{"NoCommSetForEither", {}, false, -1, "没有给出 --port 和 --baud，", 0},
        // Another scheme is an address the program has no line for, not a file to look for.
        PortCase{"AnotherScheme", Given({{"port", "udp://127.0.0.1:502"}}), true, -1,
                 "只能用 tcp://（串口服务器）或 mbtcp://", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortChoosing, ARelativeDeviceInThePortTableIsFoundFromTheProgramFolder) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    // Two relative names with different ends: rec.pty exists in the program folder and is taken
    // from there, while ttyUSB1 does not and becomes /dev/ttyUSB1.
    folder.write(QStringLiteral("ports.set"), "4,\"rec.pty\"\r\n5,\"ttyUSB1\"\r\n");
    folder.write(QStringLiteral("rec.pty"), {});
    // The working folder is another: the line means the file beside ports.set all the same.
    ASSERT_NE(QDir::currentPath(), QDir(folder.path()).absolutePath());
    const auto chosen = LinkOptions::ChoosePort(Given({}), folder.path());
    ASSERT_TRUE(std::holds_alternative<PortChoice>(chosen));
    EXPECT_EQ(std::get<PortChoice>(chosen).device, QDir(folder.path()).absoluteFilePath("rec.pty"));
    const auto fifth = LinkOptions::ChoosePort(Given({{"port", "5"}}), folder.path());
    ASSERT_TRUE(std::holds_alternative<PortChoice>(fifth));
    EXPECT_EQ(std::get<PortChoice>(fifth).device, QStringLiteral("/dev/ttyUSB1"));
}

TEST(PortChoosing, ADamagedPortTableIsNamedNotPassedOverInSilence) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    // Text after the closing quote: the line cannot be read, so COM4 means /dev/ttyS3.
    folder.write(QStringLiteral("ports.set"), "4,\"/dev/ttyUSB0\"x\r\n");
    const auto chosen = LinkOptions::ChoosePort(Given({}), folder.path());
    // A damaged line does not refuse the port. The choice falls back to the device of the number
    // itself, 4 - 1 = 3, and passedOver carries the notice with the file and the line.
    ASSERT_TRUE(std::holds_alternative<PortChoice>(chosen));
    const PortChoice& port = std::get<PortChoice>(chosen);
    EXPECT_EQ(port.device, QStringLiteral("/dev/ttyS3"));
    EXPECT_TRUE(port.passedOver.contains(QStringLiteral("ports.set 第 1 行")))
        << port.passedOver.toStdString();

    // With the same line readable again, the notice must be gone.
    folder.write(QStringLiteral("ports.set"), "4,\"/dev/ttyUSB0\"\r\n");
    const auto sound = LinkOptions::ChoosePort(Given({}), folder.path());
    ASSERT_TRUE(std::holds_alternative<PortChoice>(sound));
    EXPECT_TRUE(std::get<PortChoice>(sound).passedOver.isEmpty());
}

// A rate of 0 can mark a refusal because 0 is itself no accepted rate, as the row "4,0" shows.
struct CommRateCase {
    const char* commSet;
    qint32 rate;          // expected; 0 when refused
    const char* refusal;  // a part of the refusal
};

class CommSetRates : public ::testing::TestWithParam<CommRateCase> {};

// comm.set is held to the rates --baud accepts, and a refusal names the file and the line.
TEST_P(CommSetRates, AreTheRatesTheOptionAccepts) {
    TempProgramFolder folder;
    // No ports.set is written: only the rate is compared here, whatever device port 4 comes to.
    folder.write(QStringLiteral("comm.set"), GetParam().commSet);
    const auto chosen = LinkOptions::ChoosePort(Given({}), folder.path());
    if (GetParam().rate == 0) {
        ASSERT_TRUE(std::holds_alternative<QString>(chosen));
        EXPECT_TRUE(std::get<QString>(chosen).contains(QString::fromUtf8(GetParam().refusal)))
            << std::get<QString>(chosen).toStdString();
        return;
    }
    ASSERT_TRUE(std::holds_alternative<PortChoice>(chosen))
        << std::get<QString>(chosen).toStdString();
    EXPECT_EQ(std::get<PortChoice>(chosen).baudRate, GetParam().rate);
}

// The space after 7 and 1200 in the expected text keeps the number from matching the start of a
// longer one. 2147483647 is the largest qint32, and has to be refused under its own digits. In the
// last row the rate is the third line, so the empty second line counts towards the line number.
INSTANTIATE_TEST_SUITE_P(
    Files, CommSetRates,
    ::testing::Values(CommRateCase{"4,9600\r\n", 9600, ""}, CommRateCase{"4,38400\r\n", 38400, ""},
                      CommRateCase{"4,7\r\n", 0, "comm.set 第 1 行的波特率 7 "},
                      CommRateCase{"4,1200\r\n", 0, "comm.set 第 1 行的波特率 1200 "},
                      CommRateCase{"4,2147483647\r\n", 0, "2147483647"},
                      CommRateCase{"4,0\r\n", 0, "comm.set 第 1 行"},
                      CommRateCase{"4,-9600\r\n", 0, "-9600"},
                      // The rate on a line of its own is named by that line.
                      CommRateCase{"4\r\n\r\n100000\r\n", 0, "comm.set 第 3 行"}));

// Paths are taken from the working folder, which the test moves into a folder of its own.
TEST(PortChoosing, ARelativePathIsAPathFromTheWorkingFolder) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    folder.write(QStringLiteral("recorder.pty"), "");
    // The working folder belongs to the whole process, so it has to be put back even when a failed
    // ASSERT leaves the test early. back is declared after folder and therefore destroyed before
    // it: the process has left the temporary folder by the time that goes.
    struct BackWhenDone {
        QString folder = QDir::currentPath();
        ~BackWhenDone() { QDir::setCurrent(folder); }
    } back;
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The system reports the working folder with links resolved, so the expected paths have to
    // start from the canonical path, or a temporary folder reached through a link would not
    // compare equal.
    const QString here = QDir(folder.path()).canonicalPath();
    const std::pair<const char*, QString> cases[] = {
        {"recorder.pty", here + QStringLiteral("/recorder.pty")},  // a file that is here
        {"./recorder.pty", here + QStringLiteral("/recorder.pty")},
        {"sub/line", here + QStringLiteral("/sub/line")},  // a slash makes a path, found or not
        {"../elsewhere/line", QDir::cleanPath(here + QStringLiteral("/../elsewhere/line"))},
        {"4", QStringLiteral("/dev/ttyS3")},  // a number stays a number, even as a file name
    };
    // Gives the last case a real file to be confused with. The number must still win: with no
    // ports.set in the folder, 4 gives /dev/ttyS3.
    folder.write(QStringLiteral("4"), "");
    for (const auto& [port, device] : cases) {
        const auto chosen = LinkOptions::ChoosePort(Given({{"port", port}}), folder.path());
        ASSERT_TRUE(std::holds_alternative<PortChoice>(chosen)) << port;
        EXPECT_EQ(std::get<PortChoice>(chosen).device, device) << port;
    }
}

TEST(PortChoice, DescribesTheNumberTheDeviceAndTheLine) {
    // The last field, passedOver, is empty and adds nothing. With number 0 there is no COM name,
    // so the device stands alone without brackets.
    EXPECT_EQ((PortChoice{4, QStringLiteral("/dev/ttyUSB0"), 19200, {}}).describe(),
              QStringLiteral("COM4（/dev/ttyUSB0），19200,N,8,1"));
    EXPECT_EQ((PortChoice{0, QStringLiteral("/dev/pts/9"), 9600, {}}).describe(),
              QStringLiteral("/dev/pts/9，9600,N,8,1"));
}

TEST(PortChoice, SaysASerialPortOrANetworkPortIsGone) {
    EXPECT_EQ((PortChoice{4, QStringLiteral("/dev/ttyUSB0"), 19200, {}}).lost(),
              QStringLiteral("串口 COM4（/dev/ttyUSB0），19200,N,8,1 已断开。"));
    // The rate of a network line is the device server's: none of ours to name.
    EXPECT_EQ((PortChoice{0, QStringLiteral("mbtcp://127.0.0.1:502"), 19200, {}}).lost(),
              QStringLiteral("网络端口 mbtcp://127.0.0.1:502 已断开。"));
    // Being a network line depends on the device's scheme, not on the number: 3 still puts COM3 in
    // front, but the rate is left out.
    EXPECT_EQ((PortChoice{3, QStringLiteral("tcp://127.0.0.1:4001"), 19200, {}}).lost(),
              QStringLiteral("网络端口 COM3（tcp://127.0.0.1:4001）已断开。"));
}

// One row of the station table. station is an int, since -1 for a refusal has no place in the
// std::uint8_t of a real choice; error is read only in refused cases.
struct StationCase {
    const char* name;
    ParsedOptions options;
    const char* modSet;  // nullptr: no file
    int station;         // -1 when refused
    const char* error;
};

class StationChoosing : public ::testing::TestWithParam<StationCase> {};

TEST_P(StationChoosing, TakesTheOptionElseModSetsSecondField) {
    const StationCase& c = GetParam();
    TempProgramFolder folder;
    // A null modSet leaves the file out altogether, which is not the same case as an empty file.
    if (c.modSet) folder.write(QStringLiteral("ModSet.set"), c.modSet);
    const auto chosen = LinkOptions::ChooseStation(c.options, folder.path());
    if (c.station < 0) {
        ASSERT_TRUE(std::holds_alternative<QString>(chosen));
        EXPECT_TRUE(std::get<QString>(chosen).contains(QString::fromUtf8(c.error)))
            << std::get<QString>(chosen).toStdString();
    } else {
        ASSERT_TRUE(std::holds_alternative<std::uint8_t>(chosen))
            << std::get<QString>(chosen).toStdString();
        EXPECT_EQ(std::get<std::uint8_t>(chosen), c.station);
    }
}

// The second field of "1,21,20,1" is the station, 21. In Modbus 0 is the broadcast address, which
// no station answers, and 247 the highest station address. 300 does not fit in eight bits: cut
// down it would be 300 - 256 = 44, a valid station, so the range has to be judged before the value
// is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Options, StationChoosing,
    ::testing::Values(
        StationCase{"FromModSet", {}, "1,21,20,1\r\n", 21, nullptr},
        StationCase{"OptionWins", Given({{"station", "5"}}), "1,21,20,1\r\n", 5, nullptr},
        StationCase{"OptionWithoutModSet", Given({{"station", "247"}}), nullptr, 247, nullptr},
        StationCase{"Broadcast", Given({{"station", "0"}}), "1,21,20,1\r\n", -1, "--station"},
        StationCase{"NoModSet", {}, nullptr, -1, "ModSet.set"},
        StationCase{"ModSetAddressOutOfRange", {}, "1,300,20,1\r\n", -1, "300"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
