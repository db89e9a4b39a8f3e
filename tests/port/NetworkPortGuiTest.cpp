/*
 * Checks how a network address takes the place of a serial device in two spots: the dialog that
 * gives a port its device, and the panel's note beside the baud rate. The dialog test types an
 * address, assigns it, then compares the dialog's result, ports.set and the messages shown. The
 * panel test maps COM4 to a tcp address on the fake port and reads the note as the selection moves
 * from COM4 to COM3.
 */
#include "ElidedLabel.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "PortDevicesDialog.h"
#include "PortPanel.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(PortDevicesDialogNetwork, ATypedAddressBecomesThePortsLineAndAWrongOneIsNamed) {
    struct Case {
        const char* typed;
        bool written;
    };
    for (const Case& c : {Case{"mbtcp://[::1]:502", true}, Case{" tcp://gateway.local:4001 ", true},
                          Case{"tcp://gateway.local", false}, Case{"mbtcp://[x]:502", false}}) {
        TempProgramFolder folder;
        // COM3 has a line beforehand, so both outcomes can be compared byte for byte: a good
        // address adds a line for port 4 below it, a wrong one leaves the file as it was.
        folder.write(QStringLiteral("ports.set"), "3,\"/dev/ttyUSB0\"\r\n");
        RecordingMessages messages;
        PortDevicesDialog dialog(4, {}, folder.path(), {}, messages);
        dialog.txtNetworkPort()->setText(QString::fromUtf8(c.typed));
        dialog.assignNetworkClicked();
        // The second case is typed with blanks around it; they must reach neither written() nor
        // ports.set.
        const QString typed = QString::fromUtf8(c.typed).trimmed();
        if (c.written) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(dialog.written(), typed);
            EXPECT_EQ(folder.read(QStringLiteral("ports.set")),
                      "3,\"/dev/ttyUSB0\"\r\n4,\"" + typed.toUtf8() + "\"\r\n");
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(folder.read(QStringLiteral("ports.set")), "3,\"/dev/ttyUSB0\"\r\n");
            ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
            EXPECT_TRUE(messages.shown[0].text.contains(typed))
                << messages.shown[0].text.toStdString();
        }
    }
}

class PortPanelNetwork : public ::testing::Test, public EngineOnAFakePort {};

TEST_F(PortPanelNetwork, BesideTheRateItSaysThatANetworkPortTakesItOnlyForTheQuietTimes) {
    TempProgramFolder folder;
    port.setDevice(4, QStringLiteral("tcp://192.168.1.20:4001"));
    ProgramValues values;
    RecordingMessages messages;
    PortSettings settings{engine, status, values, messages, folder.path()};
    PortPanel panel(settings, port);
    const auto* note = panel.findChild<ElidedLabel*>(QStringLiteral("lblRateNote"));
    ASSERT_NE(note, nullptr);
    // The list index is the port number less one.
    panel.Combo1()->setCurrentIndex(3);  // COM4, behind the network
    EXPECT_TRUE(note->fullText().contains(QStringLiteral("波特率只决定静默时间")))
        << note->fullText().toStdString();
    panel.Combo1()->setCurrentIndex(2);  // COM3, a serial device
    EXPECT_TRUE(note->fullText().isEmpty()) << note->fullText().toStdString();
}

}  // namespace
