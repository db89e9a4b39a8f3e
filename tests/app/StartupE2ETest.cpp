/*
 * The start-up, the port panel and the transaction engine run together over the real serial port
 * class, with a simulator process at the other end. A test calls startUp with the content of
 * comm.set, clicks buttons, and then checks the port, the widgets, the files and the recorded
 * messages. The port finds its device through the fixture's map, which is read from ports.set, so
 * that file has to be right before startUp. realTimeRead then shows whether the line really
 * carries data.
 */
#include "Clock.h"
#include "ElidedLabel.h"
#include "LinkStatus.h"
#include "PortDevicesDialog.h"
#include "PortPanel.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "QtSerialPort.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "SettingsFiles.h"
#include "SimulatorProcess.h"
#include "Startup.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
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
class StartupOnALine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start(folder.filePath(QStringLiteral("recorder.pty")),
                              {QStringLiteral("--station"), QStringLiteral("21")}))
            << sim.why().toStdString();
        // The simulator must be running by now, as its link path goes into the table. With two
        // numbers on one line a test can change ports without a second simulator.
        folder.write(QStringLiteral("ports.set"),
                     QStringLiteral("3,\"%1\"\r\n4,\"%1\"\r\n").arg(sim.linkPath()).toUtf8());
        // The second field is the default station and has to match the simulator's 21, or the
        // station box would show another number.
        folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    }

    // Writes comm.set as given and reads ports.set anew, so a test may replace ports.set before
    // the call. True does not mean that the port opened: a port that cannot be opened is told in a
    // message and the start-up still succeeds.
    bool startUp(const char* comm) {
        folder.write(QStringLiteral("comm.set"), comm);
        ports = SettingsFiles::ReadPortTable(folder.path(), nullptr);
        QString why;
        const bool ok =
            RunStartup({folder.path(), values, boxes, panel, settings, PointCount, {}}, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }

    /// A real-time read of station 21 through the engine: the reply's length.
    qsizetype realTimeRead() {
        // Stays empty when the engine has no port to talk to, which gives a length of 0. A full
        // reply has 45 bytes: station, function and byte count, 20 values of two bytes, and two
        // check bytes (3 + 40 + 2). The result is read straight after submit, so the job must have
        // run by the time submit returns.
        TransactionResult result;
        engine.submit([&] {
            // 15 03 00 00 00 14: station 21, read the 20 live values
            result = engine.transact(QByteArray::fromHex("150300000014"),
                                     TransactionSpec::indicator(200, 300));
        });
        return result.reply.size();
    }

    // The button is looked up by its object name, so the names used in the tests must match those
    // the panel sets.
    void click(const char* button) {
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    // The members below take references to those above them, so the order of declaration matters:
    // the port must exist before the engine, the engine before the settings, and the settings
    // before the panel. Destruction runs the other way round.
    TempProgramFolder folder;
    SimulatorProcess sim;
    QMap<int, QString> ports;
    // The map is asked at each lookup, so a table read again later takes effect without a new port
    // object. A number without an entry gives an empty name.
    QtSerialPort port{[this](int n) { return ports.value(n); }};
    EventLoopClock clock;
    LinkStatus status;
    TransactionEngine engine{port, clock, status};
    ProgramValues values;
    RecordingMessages messages;
    int PointCount = 0;
    RequestBoxes boxes;
    PortSettings settings{engine, values, messages, folder.path()};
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

TEST_F(StartupOnALine, APortWithoutAnEntrySelectsNothingAndIsNamedInTheMessage) {
    ASSERT_TRUE(startUp("26,9600\r\n"));
    // Port 26 has no line in ports.set, so nothing is selected, while the rate from the same
    // record still is.
    EXPECT_EQ(panel.Combo1()->currentIndex(), -1);
    EXPECT_EQ(panel.Combo2()->currentText(), QStringLiteral("9600"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Please check the serial port, serial port26Unable to open!"));
}

TEST_F(StartupOnALine, ARateOutsideTheListOpensAtItButOpenThenUses4800) {
    // 1200 is not in the rate list. The start-up uses the stored number directly, but the open
    // button goes by the list, where nothing is selected, and falls back to 4800.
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
    panel.Combo1()->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it. Index 2 is COM3 because the list begins with COM1.
    emit panel.Combo1()->activated(2);  // the user picks COM3
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);
    EXPECT_EQ(port.baudRate(), 9600);
    // The port has already changed, but the file keeps port 4 until the save button has been used.
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,9600\r\n"));
    click("cmdCom");
    click("cmdCom");
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("3,9600\r\n"));
    // Two clicks lead to two messages, and the second one reports the save.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Save successfully"));
}

TEST_F(StartupOnALine, CloseClosesOnceAndThenChangesNothing) {
    ASSERT_TRUE(startUp("4,19200\r\n"));
    click("cmdCloseComm");
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    // A second click on a closed port must neither fail nor bring a message.
    click("cmdCloseComm");
    EXPECT_FALSE(settings.PortIsOpen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(realTimeRead(), 0);
    EXPECT_EQ(status.front(), LinkStatus::Image::NotConnected);
}

TEST_F(StartupOnALine, ADeviceThatCannotBeOpenedIsReportedWithTheReason) {
    // Replaces the table from SetUp; startUp reads it again, so port 4 now leads to a device that
    // does not exist.
    folder.write(QStringLiteral("ports.set"), "4,\"/dev/no-such-recorder\"\r\n");
    ASSERT_TRUE(startUp("4,19200\r\n"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(settings.PortIsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Please check the serial port, serial port4Unable to open!"));
    const ElidedLabel* problem = panel.findChild<ElidedLabel*>(QStringLiteral("lblPortProblem"));
    // The message box only names the port; the device and the reason are in the panel's label.
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("/dev/no-such-recorder")))
        << problem->fullText().toStdString();
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("不存在")));
}

TEST_F(StartupOnALine, TheDevicesDialogGivesThePortAPresentDeviceByItsStableName) {
    // The simulator's device under a stable name of its own, as udev makes them.
    const QString byId = folder.filePath(QStringLiteral("usb-Recorder_0001-if00-port0"));
    ASSERT_TRUE(QFile::link(sim.device(), byId));
    // The first function lists the devices for the dialog. The second reads ports.set again after
    // an assignment; without it the port would still look in the old table, where 5 has no device.
    panel.setPortTable(
        [&] {
            return std::vector<SerialDevice>{
                {QStringLiteral("/dev/ttyUSB-gone"), QStringLiteral("unplugged"), {}, {}, {}},
                {sim.device(), QStringLiteral("recorder"), QStringLiteral("sim"),
                 QStringLiteral("0001"), byId}};
        },
        [&] { ports = SettingsFiles::ReadPortTable(folder.path(), nullptr); });
    ASSERT_TRUE(startUp("4,19200\r\n"));
    panel.Combo1()->setCurrentIndex(4);  // COM5, which ports.set does not name yet

    int offered = -1;
    // The click further down opens a modal dialog and does not return until it closes, so the
    // steps inside the dialog are queued first and run in its event loop. If they never run,
    // offered stays at -1 and the test fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PortDevicesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = int(dialog->offered().size());
        // With the missing device left out, row 0 is the simulator.
        dialog->table()->selectRow(0);
        QTest::mouseClick(dialog->cmdAssignPort(), Qt::LeftButton);
    });
    click("cmdPortDevices");
    EXPECT_EQ(offered, 1) << "a device that is not present is not offered";
    // The lines for ports 3 and 4 stay, and the new one holds the stable name, not the device path
    // that the list also gives.
    EXPECT_EQ(
        folder.read(QStringLiteral("ports.set")),
        QStringLiteral("3,\"%1\"\r\n4,\"%1\"\r\n5,\"%2\"\r\n").arg(sim.linkPath(), byId).toUtf8());
    EXPECT_TRUE(
        panel.findChild<ElidedLabel*>(QStringLiteral("lblPortDevice"))->fullText().contains(byId));
    click("cmdOpenComm");
    EXPECT_TRUE(port.isOpen()) << port.openError().toStdString();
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
    // The loss is not noticed at once, so the test polls every 20 ms and gives up after 3 seconds.
    while (port.isOpen() && !deadline.hasExpired())
        clock.waitMs(20);
    ASSERT_FALSE(port.isOpen());
    EXPECT_FALSE(problem->fullText().isEmpty());
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("已断开")))
        << problem->fullText().toStdString();
    EXPECT_TRUE(problem->styleSheet().contains(QStringLiteral("#b00000")));

    // Started again at the same link path, so the entry in ports.set is still valid. No button is
    // clicked: the port has to open by itself.
    ASSERT_TRUE(sim.start(sim.linkPath(), {QStringLiteral("--station"), QStringLiteral("21")}))
        << sim.why().toStdString();
    deadline = QDeadlineTimer(3000);
    while (!port.isOpen() && !deadline.hasExpired())
        clock.waitMs(20);
    ASSERT_TRUE(port.isOpen());
    EXPECT_TRUE(problem->fullText().contains(QStringLiteral("自动重新打开")))
        << problem->fullText().toStdString();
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
    // The box gets its real size only once the panel is laid out, and the click needs its height.
    // It aims 8 pixels from the left edge, at the tick square, because the middle of a wide box
    // can lie beyond its text, where a click does nothing.
    panel.show();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_TRUE(engine.endOnWholeReply());
    // The choice is written at the click, with no separate save.
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("1\r\n"));
    EXPECT_EQ(realTimeRead(), 45);
}

}  // namespace
