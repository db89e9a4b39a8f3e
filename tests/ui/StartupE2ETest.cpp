/*
 * Runs the program's start-up and its port group against a real serial stack, with a simulated
 * recorder on a pseudo-terminal as the device. Each test writes the settings files into a
 * temporary folder, calls startUp(), which reads them back and opens the port, and then works the
 * panel's buttons and boxes as a user would. What happened is checked in four places: the port and
 * engine state, the labels, the recorded messages and the files written. A real-time read serves
 * as the final proof that requests reach the expected device. The port number to device map is
 * shared between the fixture and the port, so it has to be read again whenever ports.set changes.
 */
#include "Clock.h"
#include "ElidedLabel.h"
#include "EngineOn.h"
#include "PortDevicesDialog.h"
#include "PortPanel.h"
#include "PortSettings.h"
#include "PortTable.h"
#include "PortTexts.h"
#include "ProgramValues.h"
#include "QtSerialPort.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "SettingsFiles.h"
#include "SimulatorProcess.h"
#include "Startup.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// The port group and the start-up on the real serial stack; the simulator's line is the
/// device of port 3 and of port 4.
class StartupOnALine : public ::testing::Test, public EngineOn<QtSerialPort, EventLoopClock> {
protected:
    // The base is built before the member ports, so the lambda may look at the map only when a
    // device is asked for, not during construction. A number without an entry gives an empty
    // string.
    StartupOnALine() : EngineOn([this](int n) { return ports.value(n); }) {}

    // The simulator starts first because ports.set needs its link path. Ports 3 and 4 both lead to
    // that one link, so a test can change port and still reach the same recorder.
    void SetUp() override {
        ASSERT_TRUE(sim.start(folder.filePath(QStringLiteral("recorder.pty")),
                              {QStringLiteral("--station"), QStringLiteral("21")}))
            << sim.why().toStdString();
        folder.write(QStringLiteral("ports.set"),
                     QStringLiteral("3,\"%1\"\r\n4,\"%1\"\r\n").arg(sim.linkPath()).toUtf8());
        // Station 21 matches the station the simulator was started with.
        folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    }

    // Takes the text of comm.set as "port,rate" with its line end, so "4,9600" is port 4 at 9600
    // baud. A test that wants another ports.set must write it before this call, which reads the
    // table. True means that the start-up ran through, not that the port opened: it is also
    // expected for a port without an entry and for a missing device.
    bool startUp(const char* comm) {
        folder.write(QStringLiteral("comm.set"), comm);
        // Has to come before RunStartup, since opening the port looks the device up in this map.
        ports = PortTable::Read(folder.path(), nullptr);
        QString why;
        const bool ok =
            RunStartup({folder.path(), values, boxes, panel, settings, PointCount, {}}, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }

    /// A real-time read of station 21 through the engine: the reply's length.
    qsizetype realTimeRead() {
        // The lambda fills result by reference and the length is read right after submit(), so the
        // helper counts on the transaction being over by then. A full reply is 45 bytes: address,
        // function and byte count make 3, 20 registers of 2 bytes make 40, and the CRC adds 2. No
        // reply gives 0.
        RequestOutcome result;
        engine.submit([&] {
            // 15 03 00 00 00 14: station 21, read the 20 live values
            result = engine.transact(ReadHoldingRegisters(21, 0, 20),
                                     TransactionSpec::indicator(200, 300));
        });
        return result.reply.size();
    }

    /// A real-time read of a station: the reply's length.
    qsizetype realTimeRead(int station) {
        // The station is narrowed to the single address byte of the frame. Tests with two
        // simulators use it to tell by the address which device answers.
        RequestOutcome result;
        engine.submit([&] {
            // .. 03 00 00 00 14: read the 20 live values
            result = engine.transact(ReadHoldingRegisters(std::uint8_t(station), 0, 20),
                                     TransactionSpec::indicator(200, 300));
        });
        return result.reply.size();
    }

    /// "设备…" on the chosen port; the dialog is answered by choosing the row of the device.
    /// Returns what the dialog showed: the device of each row and the row marked as in use.
    std::pair<QStringList, int> assignDevice(const QString& device) {
        QStringList rows;
        int current = -1;
        // Armed before the click because the dialog is modal: click() below returns only once the
        // dialog has closed, and the timer fires inside the dialog's own event loop. That is also
        // why capturing the locals by reference works here.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PortDevicesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Column 1 holds the device path; the rows are collected in the order shown, so a
            // row's index in the list is its row in the table.
            for (int row = 0; row < dialog->table()->rowCount(); ++row)
                rows << dialog->table()->item(row, 1)->text();
            // Read before selectRow() below, so it is the row the dialog marked by itself; -1
            // means that none was.
            current = dialog->currentRow();
            const int chosen = int(rows.indexOf(device));
            ASSERT_GE(chosen, 0) << device.toStdString();
            dialog->table()->selectRow(chosen);
            QTest::mouseClick(dialog->cmdAssignPort(), Qt::LeftButton);
        });
        click("cmdPortDevices");
        return {rows, current};
    }

    /// Offers these devices in the dialog, as the system's list of serial devices would.
    void offer(std::vector<SerialDevice> devices) {
        // The list is copied into the first callback, which the panel calls later. The second one
        // reads ports.set again; without it the port would go on using the device from before the
        // assignment.
        panel.setPortTable([devices] { return devices; },
                           [this] { ports = PortTable::Read(folder.path(), nullptr); });
    }

    // The full text is compared, not the painted one, so the width of the panel does not matter.
    QString deviceLabel() const {
        return panel.findChild<ElidedLabel*>(QStringLiteral("lblPortDevice"))->fullText();
    }
    QString problemLabel() const {
        return panel.findChild<ElidedLabel*>(QStringLiteral("lblPortProblem"))->fullText();
    }

    void click(const char* button) {
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    // The order of these members matters. The simulator's link lies in the folder, so the folder
    // is declared first and destroyed last; settings is given values, messages and the folder's
    // path, and the panel is given settings, so each comes after what it uses.
    TempProgramFolder folder;
    SimulatorProcess sim;
    // Device path by COM number, filled from ports.set by PortTable::Read and looked up by the
    // port through the base's lambda.
    QMap<int, QString> ports;
    ProgramValues values;
    RecordingMessages messages;
    int PointCount = 0;
    RequestBoxes boxes;
    PortSettings settings{engine, status, values, messages, folder.path()};
    PortPanel panel{settings, port};
};

TEST_F(StartupOnALine, StoredPortAndRateAreSelectedAndThePortOpens) {
    ASSERT_TRUE(startUp("3,9600\r\n"));
    EXPECT_EQ(panel.Combo1()->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(panel.Combo2()->currentText(), QStringLiteral("9600"));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_TRUE(settings.PortIsOpen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(boxes.txtStationID()->text(), QStringLiteral("21"));
    EXPECT_EQ(realTimeRead(), 45);
    EXPECT_TRUE(panel.findChild<ElidedLabel*>(QStringLiteral("lblPortDevice"))
                    ->fullText()
                    .contains(sim.linkPath()));
}

// Port 26 is neither in ports.set nor in the list, yet the rate is still selected. The message is
// compared letter for letter, including the number set without spaces.
TEST_F(StartupOnALine, APortWithoutAnEntrySelectsNothingAndIsNamedInTheMessage) {
    ASSERT_TRUE(startUp("26,9600\r\n"));
    EXPECT_EQ(panel.Combo1()->currentIndex(), -1);
    EXPECT_EQ(panel.Combo2()->currentText(), QStringLiteral("9600"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Please check the serial port, serial port26Unable to open!"));
}

// The stored 1200 is used as it is at the start, but the rate box has no such item and stays at
// -1. Opening by the button goes by the box, and with nothing selected there it takes 4800.
TEST_F(StartupOnALine, ARateOutsideTheListOpensAtItButOpenThenUses4800) {
    ASSERT_TRUE(startUp("4,1200\r\n"));
    EXPECT_EQ(panel.Combo2()->currentIndex(), -1);
    EXPECT_EQ(port.baudRate(), 1200);
    click("cmdOpenComm");
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.baudRate(), 4800);
    EXPECT_EQ(values.BaudRate, 4800);
    EXPECT_EQ(realTimeRead(), 45);
}

TEST_F(StartupOnALine, ChoosingAnotherPortReopensAtThePreviousRateUntilSaved) {
    ASSERT_TRUE(startUp("4,9600\r\n"));
    // Index 2 is COM3, as the list starts with COM1. Setting the index from code does not emit
    // activated, which Qt sends only for a user's choice, so the next line emits it by hand.
    panel.Combo1()->setCurrentIndex(2);
    emit panel.Combo1()->activated(2);  // the user picks COM3
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,9600\r\n"));
    // Up to here comm.set still names port 4. The two clicks give two messages, and the second one
    // confirms the save.
    click("cmdCom");
    click("cmdCom");
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("3,9600\r\n"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Save successfully"));
}

TEST_F(StartupOnALine, CloseClosesOnceAndThenChangesNothing) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    click("cmdCloseComm");
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    click("cmdCloseComm");
    EXPECT_FALSE(settings.PortIsOpen());
    EXPECT_TRUE(messages.shown.empty());
    // With the port closed the request ends without a reply, and the link status then shows that
    // nothing is connected.
    EXPECT_EQ(realTimeRead(), 0);
    EXPECT_EQ(status.front(), LinkStatus::Image::NotConnected);
}

TEST_F(StartupOnALine, ADeviceThatCannotBeOpenedIsReportedWithTheReason) {
    // A missing device of this test's own: tests beside it never share its lock file.
    const QString missing = folder.filePath(QStringLiteral("no-such-recorder"));
    folder.write(QStringLiteral("ports.set"), QStringLiteral("4,\"%1\"\r\n").arg(missing).toUtf8());
    ASSERT_TRUE(startUp("4,19200\r\n"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message names only the port number; the path and the reason stand in the problem label,
    // checked below.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Please check the serial port, serial port4Unable to open!"));
    const ElidedLabel* problem = panel.findChild<ElidedLabel*>(QStringLiteral("lblPortProblem"));
    EXPECT_TRUE(problem->fullText().contains(missing)) << problem->fullText().toStdString();
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("不存在")))
        << problem->fullText().toStdString();
}

TEST_F(StartupOnALine, TheDevicesDialogGivesThePortAPresentDeviceByItsStableName) {
    // The simulator's device under a stable name of its own, as udev makes them.
    const QString byId = folder.filePath(QStringLiteral("usb-Recorder_0001-if00-port0"));
    // Two names now lead to the same device: its own path and this link. The test expects the link
    // to be stored.
    ASSERT_TRUE(QFile::link(sim.device(), byId));
    panel.setPortTable(
        [&] {
            return std::vector<SerialDevice>{
                {QStringLiteral("/dev/ttyUSB-gone"), QStringLiteral("unplugged"), {}, {}, {}},
                {sim.device(), QStringLiteral("recorder"), QStringLiteral("sim"),
                 QStringLiteral("0001"), byId}};
        },
        [&] { ports = PortTable::Read(folder.path(), nullptr); });
    ASSERT_TRUE(startUp("4,19200\r\n"));
    panel.Combo1()->setCurrentIndex(4);  // COM5, which ports.set does not name yet

    // COM5's own device (/dev/ttyS4) is listed too where this machine has one.
    const int defaultThere = QFileInfo::exists(port.deviceFor(5)) ? 1 : 0;
    // The unplugged device is dropped from the list. Where /dev/ttyS4 exists it takes row 0 and
    // the simulator row 1; elsewhere the simulator is alone in row 0. So defaultThere is also the
    // simulator's row.
    int offered = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PortDevicesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = int(dialog->offered().size());
        dialog->table()->selectRow(defaultThere);
        QTest::mouseClick(dialog->cmdAssignPort(), Qt::LeftButton);
    });
    click("cmdPortDevices");
    EXPECT_EQ(offered, 1 + defaultThere) << "a device that is not present is not offered";
    // The lines of ports 3 and 4 stay as they were, and port 5 is added with the stable name, not
    // with the path of the device itself.
    EXPECT_EQ(
        folder.read(QStringLiteral("ports.set")),
        QStringLiteral("3,\"%1\"\r\n4,\"%1\"\r\n5,\"%2\"\r\n").arg(sim.linkPath(), byId).toUtf8());
    EXPECT_TRUE(
        panel.findChild<ElidedLabel*>(QStringLiteral("lblPortDevice"))->fullText().contains(byId));
    click("cmdOpenComm");
    EXPECT_TRUE(port.isOpen()) << PortProblemText(port.openError()).toStdString();
    EXPECT_EQ(port.portNumber(), 5);
    EXPECT_EQ(realTimeRead(), 45);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupOnALine, ThePortGroupSaysInRedThatTheDeviceWentAwayAndThatItCameBack) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    const ElidedLabel* problem = panel.findChild<ElidedLabel*>(QStringLiteral("lblPortProblem"));
    EXPECT_TRUE(problem->fullText().isEmpty());
    sim.stop();
    QDeadlineTimer deadline(3000);
    // No request is sent while waiting, so the port has to notice the loss by itself. The loop
    // ends as soon as it does, and three seconds is only the limit.
    while (port.isOpen() && !deadline.hasExpired())
        clock.waitMs(20);
    ASSERT_FALSE(port.isOpen());
    EXPECT_FALSE(problem->fullText().isEmpty());
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("已断开")))
        << problem->fullText().toStdString();
    EXPECT_TRUE(problem->styleSheet().contains(QStringLiteral("#b00000")));

    // Started on the same link path, so the entry of port 4 in ports.set leads to the new process
    // without any change.
    ASSERT_TRUE(sim.start(sim.linkPath(), {QStringLiteral("--station"), QStringLiteral("21")}))
        << sim.why().toStdString();
    deadline = QDeadlineTimer(3000);
    while (!port.isOpen() && !deadline.hasExpired())
        clock.waitMs(20);
    ASSERT_TRUE(port.isOpen());
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("自动重新打开")))
        << problem->fullText().toStdString();
    // The label still has a text after the return, but as news and no longer as an error, so the
    // red is gone.
    EXPECT_FALSE(problem->styleSheet().contains(QStringLiteral("#b00000")));
    EXPECT_EQ(realTimeRead(), 45);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupOnALine, TheWholeReplyBoxStartsOffAndAClickRemembersIt) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    QCheckBox* box = panel.chkWholeReply();
    EXPECT_EQ(box->text(), QStringLiteral("应答完整即结束"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(engine.endOnWholeReply());
    panel.show();
    // A check box reacts only to clicks on its indicator or text, so the click goes near the left
    // edge at half height. The panel is shown first so that the box has its laid-out size.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_TRUE(engine.endOnWholeReply());
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("1\r\n"));
    EXPECT_EQ(realTimeRead(), 45);
}

TEST_F(StartupOnALine, GivingTheOpenPortAnotherDeviceReopensItThereAndRequestsGoThere) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    // The second recorder answers to station 22 and the first to 21, so the station that replies
    // tells which device the port is on.
    SimulatorProcess second;
    ASSERT_TRUE(second.start(folder.filePath(QStringLiteral("second.pty")),
                             {QStringLiteral("--station"), QStringLiteral("22")}))
        << second.why().toStdString();
    // Neither pseudo-terminal is in the system's list; the second one is offered by path.
    offer({{second.linkPath(), QStringLiteral("second recorder"), {}, {}, {}}});
    ASSERT_EQ(realTimeRead(21), 45);

    const auto [rows, current] = assignDevice(second.linkPath());
    ASSERT_EQ(rows, QStringList({sim.linkPath(), second.linkPath()}))
        << "the device in use heads the list though enumeration does not find it";
    EXPECT_EQ(current, 0);
    // Only the line of port 4 changes; port 3 keeps the first simulator.
    EXPECT_EQ(
        folder.read(QStringLiteral("ports.set")),
        QStringLiteral("3,\"%1\"\r\n4,\"%2\"\r\n").arg(sim.linkPath(), second.linkPath()).toUtf8());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.openDevice(), second.linkPath());
    EXPECT_TRUE(settings.PortIsOpen());
    EXPECT_EQ(realTimeRead(22), 45) << "the request reaches the new device";
    EXPECT_EQ(realTimeRead(21), 0) << "and no longer the old one";
    EXPECT_EQ(deviceLabel(), QStringLiteral("COM4 → %1（已打开）").arg(second.linkPath()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupOnALine, ADeviceGivenWhileARequestWaitsIsShownOnlyOnceThePortUsesIt) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    SimulatorProcess second;
    ASSERT_TRUE(second.start(folder.filePath(QStringLiteral("second.pty")),
                             {QStringLiteral("--station"), QStringLiteral("22")}))
        << second.why().toStdString();
    offer({{second.linkPath(), {}, {}, {}, {}}});

    // The dialog is answered while a read of a silent station waits for its reply.
    QString during;
    // Fires while realTimeRead(30) below is waiting, as no simulator has station 30. The label is
    // taken as soon as the dialog has closed, with the request still under way, and must name the
    // old device.
    QTimer::singleShot(50, [&] {
        assignDevice(second.linkPath());
        during = deviceLabel();
    });
    EXPECT_EQ(realTimeRead(30), 0);
    EXPECT_EQ(during, QStringLiteral("COM4 → %1（已打开）").arg(sim.linkPath()))
        << "the request still goes to the old device";
    // Once the request is over the port has moved to the second device, and only now does the
    // label name it.
    EXPECT_EQ(deviceLabel(), QStringLiteral("COM4 → %1（已打开）").arg(second.linkPath()));
    EXPECT_EQ(realTimeRead(22), 45);
}

TEST_F(StartupOnALine, ADeviceGivenToTheOpenPortThatDoesNotOpenLeavesItClosedAndSaysSo) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    // There, but no serial device: it cannot be opened as one.
    const QString notALine = folder.filePath(QStringLiteral("not-a-line"));
    // An ordinary file exists and so can be chosen in the dialog, unlike a missing path; it fails
    // only when it is opened as a serial line.
    folder.write(QStringLiteral("not-a-line"), "x");
    offer({{notALine, {}, {}, {}, {}}});

    assignDevice(notALine);
    // The port does not fall back to the device it had before: the new one stays assigned and the
    // port stays closed.
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(notALine)) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("串口已关闭")));
    EXPECT_EQ(deviceLabel(), QStringLiteral("COM4 → %1（已关闭）").arg(notALine));
    EXPECT_TRUE(problemLabel().contains(notALine)) << problemLabel().toStdString();
    EXPECT_EQ(realTimeRead(21), 0);
}

TEST_F(StartupOnALine, TheReasonOfAFailureGoesOnceThePortHasAnotherDevice) {
    const QString missing = folder.filePath(QStringLiteral("no-such-recorder"));
    folder.write(QStringLiteral("ports.set"), QStringLiteral("4,\"%1\"\r\n").arg(missing).toUtf8());
    ASSERT_TRUE(startUp("4,19200\r\n"));
    ASSERT_TRUE(problemLabel().contains(missing));
    offer({{sim.linkPath(), {}, {}, {}, {}}});

    const auto [rows, current] = assignDevice(sim.linkPath());
    // The missing device is still the one assigned to port 4, but it has no row, so no row can be
    // marked as in use.
    EXPECT_EQ(current, -1) << "a device that is not there is not offered";
    EXPECT_TRUE(problemLabel().isEmpty()) << problemLabel().toStdString();
    // The port was closed before the assignment and stays so. Only a port that is open is reopened
    // on its new device; here the user has to click.
    EXPECT_EQ(deviceLabel(), QStringLiteral("COM4 → %1（已关闭）").arg(sim.linkPath()));
    click("cmdOpenComm");
    EXPECT_EQ(realTimeRead(21), 45);
}

TEST_F(StartupOnALine, ThePortGroupSaysWhetherThePortIsOpen) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    EXPECT_TRUE(deviceLabel().endsWith(QStringLiteral("（已打开）")))
        << deviceLabel().toStdString();
    click("cmdCloseComm");
    EXPECT_TRUE(deviceLabel().endsWith(QStringLiteral("（已关闭）")))
        << deviceLabel().toStdString();
    click("cmdOpenComm");
    EXPECT_TRUE(deviceLabel().endsWith(QStringLiteral("（已打开）")))
        << deviceLabel().toStdString();
}

TEST_F(StartupOnALine, TheWholeReplyOptionFollowsTheBoxWhenAScreenReaderTogglesIt) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(panel.chkWholeReply());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->actionInterface(), nullptr);
    // Toggles the box through the accessibility interface, without a mouse event, so the option
    // and the file have to follow the state of the box.
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(panel.chkWholeReply()->isChecked());
    EXPECT_TRUE(engine.endOnWholeReply());
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("1\r\n"));
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(engine.endOnWholeReply());
    // Switching off writes a 0 and does not remove the file.
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("0\r\n"));
}

}  // namespace
