#include "PortDevicesDialog.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two devices present, the second of them the one COM4 uses now: files of the test's own
// stand in for them, since a device named by a path must be there to be offered.
class DevicesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("ttyUSB0"), {});
        folder.write(QStringLiteral("ttyUSB1"), {});
        folder.write(QStringLiteral("ports.set"), "4,\"" + inUse.toUtf8() + "\"\r\n");
        dialog.refresh();  // as it lists them when it opens, now that they are there
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    TempProgramFolder folder;
    const QString other = folder.filePath(QStringLiteral("ttyUSB0"));
    const QString inUse = folder.filePath(QStringLiteral("ttyUSB1"));
    RecordingMessages messages;
    PortDevicesDialog dialog{4,
                             {inUse, true},
                             folder.path(),
                             [this] {
                                 return std::vector<SerialDevice>{
                                     {other, QStringLiteral("USB serial"), {}, {}, {}},
                                     {inUse, QStringLiteral("RS-485"), {}, {}, {}}};
                             },
                             messages};
};

TEST_F(DevicesDialog, OpensWithTheDeviceInUseChosenAndReturnGivesItThePort) {
    ASSERT_EQ(dialog.currentRow(), 1);
    EXPECT_EQ(dialog.table()->item(1, 0)->text(), QStringLiteral("正在使用"));
    const QList<QTableWidgetItem*> chosen = dialog.table()->selectedItems();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.front()->row(), 1);
    EXPECT_TRUE(dialog.cmdAssignPort()->isEnabled());
    EXPECT_EQ(dialog.cmdAssignPort()->text(), QStringLiteral("指定给 COM4"));

    // The user picks the other device with the keyboard and takes it with Return.
    dialog.table()->setFocus();
    QTest::keyClick(dialog.table(), Qt::Key_Up);
    QTest::keyClick(dialog.table(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.written(), other);
    EXPECT_EQ(folder.read(QStringLiteral("ports.set")), "4,\"" + other.toUtf8() + "\"\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DevicesDialog, ReturnInTheAddressBoxGivesThePortTheAddressAlone) {
    dialog.txtNetworkPort()->setFocus();
    QTest::keyClicks(dialog.txtNetworkPort(), QStringLiteral("tcp://192.168.1.20:4001"));
    QTest::keyClick(dialog.txtNetworkPort(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.written(), QStringLiteral("tcp://192.168.1.20:4001"));
    EXPECT_EQ(folder.read(QStringLiteral("ports.set")), "4,\"tcp://192.168.1.20:4001\"\r\n");
}

}  // namespace
