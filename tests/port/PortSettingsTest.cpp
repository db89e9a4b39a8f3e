/*
 * Checks what the port group's actions do to the four things they touch: the fake port, the
 * PortIsOpen flag, the program values and comm.set. Choosing a port, Open, Close and Save each
 * change a different set of these, and they differ in what a failed opening leaves behind. Actions
 * take list indexes, where the port index is the port number less one. The last tests cover the
 * startup report and a port whose device is changed in the port table.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "FullFileSystem.h"
#include "LinkStatus.h"
#include "PortRecovery.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = FakeSerialPort::Event::Kind;

class PortSettingsTest : public ::testing::Test, public EngineOnAFakePort {
protected:
    // The values and comm.set agree on COM4 at 19200, so a test that expects no save can compare
    // the file with these bytes. setUp() opens no port, which is why a test may count Open events
    // without clearing the log first.
    PortSettingsTest() {
        values.PortNumber = 4;
        values.BaudRate = 19200;
        folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
        settings.setUp();
    }

    // Counts events since the last clearLog(), or since construction if the log was never cleared.
    int count(Kind kind) const {
        int n = 0;
        for (const auto& event : port.events())
            n += event.kind == kind;
        return n;
    }

    TempProgramFolder folder;
    ProgramValues values;
    RecordingMessages messages;
    PortSettings settings{engine, status, values, messages, folder.path()};
};

TEST_F(PortSettingsTest, ChoosingAPortReopensItAtThePreviousRateWithoutSaving) {
    settings.portChosen(2);  // COM3
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);
    EXPECT_EQ(port.baudRate(), 19200);
    EXPECT_EQ(values.PortNumber, 4) << "PortNumber changes only with Open or Save";
    EXPECT_TRUE(settings.PortIsOpen());
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,19200\r\n"));
    EXPECT_TRUE(messages.shown.empty());
}

// Index 8 is COM9. Choosing a port sets the flag even when the opening fails, unlike Open, which
// leaves it clear; the reason is kept in openProblem() with the port and its device.
TEST_F(PortSettingsTest, ChoosingAPortThatDoesNotOpenStillSetsTheFlagAndSaysWhy) {
    port.setOpenable(false, PortProblem::Kind::NoDevice);
    settings.portChosen(8);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(settings.PortIsOpen()) << "the next transaction shows the port as not connected";
    EXPECT_EQ(settings.openProblem(), QStringLiteral("串口 COM9（/dev/fake9）不存在。"));
}

// Unlike a mere choice of port, Open carries both entries into the program values; rate index 1 is
// 9600. Like the choice, it leaves comm.set alone.
TEST_F(PortSettingsTest, OpenUsesTheChosenEntriesAndUpdatesTheProgramValues) {
    settings.openClicked(2, 1);  // COM3 at 9600
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(values.PortNumber, 3);
    EXPECT_EQ(values.BaudRate, 9600);
    EXPECT_TRUE(settings.PortIsOpen());
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,19200\r\n"))
        << "Open does not save";
}

// The fallback rate replaces the 19200 held in the values as well, so the port and the values stay
// in step.
TEST_F(PortSettingsTest, OpenWithoutAChosenRateUses4800) {
    settings.openClicked(3, std::nullopt);
    EXPECT_EQ(port.baudRate(), 4800);
    EXPECT_EQ(values.BaudRate, 4800);
}

TEST_F(PortSettingsTest, OpenWithoutAChosenPortOpensNothingAndSaysSo) {
    settings.openClicked(std::nullopt, 1);
    EXPECT_EQ(count(Kind::Open), 0);
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Exclamation);
}

// The first Open succeeds and sets the flag, so the second has something to clear: a failed Open
// must not leave the flag from the port used before.
TEST_F(PortSettingsTest, OpenOfAPortThatDoesNotOpenLeavesTheFlagClearAndTellsWhy) {
    settings.openClicked(2, 1);
    port.setOpenable(false, PortProblem::Kind::Busy);
    settings.openClicked(4, 1);
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("串口 COM5（/dev/fake5）正被其他程序占用。"));
}

// Closing the fake directly leaves the flag set, since the settings are not told. The click then
// finds a closed port and returns without a Close event or a change of the flag. The log is
// cleared in between so that the direct close is not counted.
TEST_F(PortSettingsTest, CloseOnAClosedPortChangesNothing) {
    settings.portChosen(8);
    port.close();  // e.g. the adapter was pulled out
    port.clearLog();
    ASSERT_TRUE(settings.PortIsOpen());
    settings.closeClicked();
    EXPECT_TRUE(port.events().empty());
    EXPECT_TRUE(settings.PortIsOpen()) << "not even the flag";
}

TEST_F(PortSettingsTest, CloseClosesAndClearsTheFlag) {
    settings.openClicked(3, 3);
    settings.closeClicked();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
}

// Saving twice shows that the record is replaced and not appended: one line, 3,9600, remains,
// while the message appears both times. Save also opens the port.
TEST_F(PortSettingsTest, SaveWritesOneRecordAndSaysSo) {
    settings.saveClicked(2, 1);
    settings.saveClicked(2, 1);
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("3,9600\r\n"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Save successfully"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("System Prompted"));
    EXPECT_EQ(messages.shown[1].icon, Message::Icon::None);
    EXPECT_TRUE(port.isOpen());
}

// Indexes 6 and 4 stand for COM7 at 38400. The failed opening does not stop the write and adds no
// message of its own; the flag is set as it is after a choice of port.
TEST_F(PortSettingsTest, SaveOfAPortThatDoesNotOpenStillSavesTheSettings) {
    port.setOpenable(false);
    settings.saveClicked(6, 4);
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("7,38400\r\n"));
    EXPECT_TRUE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Save successfully"));
}

// A second PortSettings on the same engine, values and messages is pointed at a folder that does
// not exist, so writing comm.set must fail. The message has to name the file and carry the
// Critical icon.
TEST_F(PortSettingsTest, AFailedWriteIsNotReportedAsSaved) {
    PortSettings nowhere{engine, status, values, messages,
                         folder.filePath(QStringLiteral("no-such-folder"))};
    nowhere.saveClicked(2, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("Save successfully"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("comm.set")));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Critical);
}

// A new user on a full disk saw "Save successfully" and found comm.set empty at the next
// start.
TEST_F(PortSettingsTest, SaveOnAFullDiskKeepsTheOldSettingsAndSaysWhy) {
    FullFileSystem disk;
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    // The old record must be placed before fill(), while there is still room for it. The save
    // below would make it 3,9600; finding 4,19200 intact shows that a failed write does not empty
    // or cut the file.
    disk.place(QStringLiteral("comm.set"), "4,19200\r\n");
    disk.fill();
    PortSettings full{engine, status, values, messages, disk.path()};
    full.saveClicked(2, 1);
    EXPECT_EQ(disk.read(QStringLiteral("comm.set")), QByteArray("4,19200\r\n"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("Save successfully"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("磁盘已满")))
        << messages.shown[0].text.toStdString();
}

TEST_F(PortSettingsTest, SaveWithoutAChosenPortSavesNothing) {
    settings.saveClicked(std::nullopt, 1);
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,19200\r\n"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("Save successfully"));
}

// Close is clicked at 100 ms, in the middle of a transaction. The order of events proves the
// delay: the request is sent and its reply taken before the line is closed, so a reply is not cut
// off.
TEST_F(PortSettingsTest, ClosingDuringATransactionWaitsUntilItsReplyIsTaken) {
    settings.openClicked(3, 3);
    port.clearLog();
    // Scheduled before submit(), because both the reply and the close are already in the log when
    // submit() returns.
    clock.at(100, [&] { settings.closeClicked(); });
    engine.submit([&] {
        engine.transact(ReadHoldingRegisters(2, 0, 20), TransactionSpec::indicator(200, 300));
    });
    ASSERT_FALSE(port.isOpen());
    std::vector<Kind> kinds;
    for (const auto& event : port.events())
        kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Discard, Kind::Send, Kind::Take, Kind::Close}));
}

// The stored number is changed to 26 with no port open, so finishStartup() returns false and its
// message names that number, joined to the text without blanks.
TEST_F(PortSettingsTest, StartupReportsAStoredPortThatDidNotOpen) {
    values.PortNumber = 26;
    EXPECT_FALSE(settings.finishStartup());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Please check the serial port, serial port26Unable to open!"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("System Prompted"));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::None);
}

struct PortStateCase {
    const char* name;
    // Brings COM4, already open on its old device, into the state to be tested.
    std::function<void(PortSettings&, FakeSerialPort&)> before;
    bool reopened;  ///< whether a new device for COM4 opens the port on it
};

class NewDeviceForThePort : public PortSettingsTest,
                            public ::testing::WithParamInterface<PortStateCase> {};

// COM4 gets a new device while it is open, lost, closed by the user, or given up for COM5. In the
// first two cases the user still wants the port, so it opens on the new device; in the others it
// must not open behind their back.
TEST_P(NewDeviceForThePort, OpensThePortOnItOnlyWhileThePortIsInUse) {
    settings.portChosen(3);  // COM4 on /dev/fake4
    GetParam().before(settings, port);
    port.setDevice(4, QStringLiteral("/dev/new"));
    // Cleared last, so that the count below holds only what portTableChanged() itself opens.
    port.clearLog();
    settings.portTableChanged(4);
    EXPECT_EQ(count(Kind::Open), GetParam().reopened ? 1 : 0);
    // Compares two truths: the open device is the new one exactly when a reopening is expected.
    EXPECT_EQ(port.openDevice() == QStringLiteral("/dev/new"), GetParam().reopened);
    EXPECT_TRUE(settings.recovery().notice().isEmpty()) << "the old device's loss is not news";
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, NewDeviceForThePort,
    ::testing::Values(
        PortStateCase{"Open", [](PortSettings&, FakeSerialPort&) {}, true},
        PortStateCase{"LostWhileWanted",
                      [](PortSettings&, FakeSerialPort& port) {
                          // The device returns but the clock is not advanced, so the recovery has
                          // had no time to reopen it: the port is closed yet still wanted when its
                          // table line changes.
                          port.vanish();
                          port.comeBack();
                      },
                      true},
        PortStateCase{"ClosedByTheUser",
                      [](PortSettings& settings, FakeSerialPort&) { settings.closeClicked(); },
                      false},
        PortStateCase{"ClosedByTheUserAfterALoss",
                      [](PortSettings& settings, FakeSerialPort& port) {
                          port.vanish();
                          port.comeBack();
                          // The line is already closed by the loss when this click comes; it must
                          // still end the wish for the port, or the new device would be opened.
                          settings.closeClicked();
                      },
                      false},
        PortStateCase{"OtherPortInUse",
                      [](PortSettings& settings, FakeSerialPort&) { settings.portChosen(4); },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
