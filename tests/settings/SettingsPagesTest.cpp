#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "SettingsPages.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Pages : public ::testing::Test, public EngineOnAFakePort {
protected:
    Pages() {
        port.forceOpen();
        page1.reset(pages.page1());
        page2.reset(pages.page2());
    }

    template <typename W = QWidget>
    W* find(const QString& name) const {
        W* widget = page1->findChild<W*>(name);
        if (!widget) widget = page2->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    FakeRecorder recorder{port};
    RecordingMessages messages;
    RequestBoxes requestBoxes;
    SettingsPages pages{engine, status, &requestBoxes, messages};
    std::unique_ptr<QWidget> page1;
    std::unique_ptr<QWidget> page2;
};

struct Control {
    const char* name;
    const char* text;  // title, caption or default
};

TEST_F(Pages, GroupsStandOnTheirPagesWithTheirTitles) {
    const Control page1Groups[] = {{"Frame13", "RS485 MODBUS-RTU轮循设备总数"},
                                   {"设备时钟", "设备时钟"},
                                   {"Frame9", "记录时间间隔"},
                                   {"Frame7(1)", "波特率"},
                                   {"Frame4", "RS485轮循设备地址"},
                                   {"Frame12", "RS485轮循寄存器起始地址"},
                                   {"Frame3", "RS485轮循数据长度"}};
    for (const Control& group : page1Groups) {
        auto* box = page1->findChild<QGroupBox*>(QString::fromUtf8(group.name));
        ASSERT_NE(box, nullptr) << group.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(group.text));
    }
    for (const Control& group :
         {Control{"传感器类型", "传感器类型"}, Control{"Frame16", "测点数据倍率"}}) {
        auto* box = page2->findChild<QGroupBox*>(QString::fromUtf8(group.name));
        ASSERT_NE(box, nullptr) << group.name;
        EXPECT_EQ(box->title(), QString::fromUtf8(group.text));
    }
}

TEST_F(Pages, ButtonsCarryTheirCaptionsInTheirGroups) {
    const std::pair<Control, const char*> buttons[] = {
        {{"cmdCurrentSet(4)", "顺序预设"}, "Frame4"},
        {{"cmdCurrentSet(5)", "统一预设"}, "Frame3"},
        {{"cmdWriteEEp(5)", "更新到设备"}, "Frame13"},
        {{"cmdWriteEEp(4)", "更新硬件"}, "Frame3"},
        {{"cmdWriteEEp(3)", "更新到设备"}, "Frame16"},
        {{"cmdReadAlarm(0)", "读所有参数"}, "传感器类型"},
        {{"cmdSetAll(3)", "写入所有参数"}, "Frame16"},
        {{"cmdSetAll(1)", "写所有"}, "Frame4"},
        {{"cmdReadP(80)", "读参数"}, "Frame13"},
        {{"cmdWriteP(100)", "写参数"}, "Frame3"},
        {{"cmdTimeWrite", "写入电脑时钟"}, "设备时钟"},
        {{"cmdTimeRead", "读时钟"}, "设备时钟"},
        {{"cmdReadInterv", "读记录时间间隔"}, "Frame9"},
        {{"cmdSetRecInt", "设置记录时间间隔"}, "Frame9"},
        {{"cmdBuadRate", "修改"}, "Frame7(1)"}};
    for (const auto& [button, group] : buttons) {
        auto* widget = find<QPushButton>(QString::fromUtf8(button.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), QString::fromUtf8(button.text)) << button.name;
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(group)) << button.name;
    }
}

TEST_F(Pages, EveryBoxIsTheBuddyOfItsLabel) {
    const Control labels[] = {{"Label16(3)", "年"},       {"Label16(1)", "月"},
                              {"Label16(2)", "日"},       {"Label16(4)", "时"},
                              {"Label16(5)", "分"},       {"Label16(6)", "秒"},
                              {"Label11(1)", "时间间隔"}, {"lblChannel(20)", "1"},
                              {"lblChannel(100)", "20"},  {"lblChannel(0)", "测点"}};
    const char* boxes[] = {"txtTime(6)",      "txtTime(5)",   "txtTime(4)", "txtTime(2)",
                           "txtTime(1)",      "txtTime(0)",   "txtRecInt",  "txtChannel(20)",
                           "txtChannel(100)", "txtChannel(0)"};
    for (size_t k = 0; k < std::size(labels); ++k) {
        auto* label = find<QLabel>(QString::fromUtf8(labels[k].name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(labels[k].text));
        EXPECT_EQ(label->buddy(), find(QString::fromUtf8(boxes[k]))) << labels[k].name;
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label2(13)"))->text(),
              QStringLiteral("当前波特率：       更改为"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label2(13)"))->buddy(),
              find(QStringLiteral("txtCurrentBuad")));
}

TEST_F(Pages, BoxesStartWithTheirDefaultsAndTheDayOfWeekStaysHidden) {
    page1->show();
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtChannel(%1)").arg(i))->text(),
                  QStringLiteral("0"));
    }
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtCurrent(%1)").arg(g))->text(),
                  QStringLiteral("1"));
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("txtTime(%1)").arg(i))->text().isEmpty());
    EXPECT_FALSE(find(QStringLiteral("txtTime(3)"))->isVisible());
    EXPECT_TRUE(find(QStringLiteral("txtTime(2)"))->isVisible());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtRecInt"))->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtCurrentBuad"))->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtObjectBuad"))->text(), QStringLiteral("0"));
}

TEST_F(Pages, ButtonsReachTheirHandlers) {
    recorder.registers[130] = 4;
    click(QStringLiteral("cmdReadP(81)"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtChannel(81)"))->text(), QStringLiteral("4"));
    find<QLineEdit>(QStringLiteral("txtChannel(80)"))->setText(QStringLiteral("12"));
    click(QStringLiteral("cmdWriteP(80)"));
    EXPECT_EQ(recorder.registers[104], 12);
    click(QStringLiteral("cmdCurrentSet(4)"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtChannel(39)"))->text(), QStringLiteral("20"));
    click(QStringLiteral("cmdWriteEEp(3)"));
    click(QStringLiteral("cmdTimeWrite"));
    EXPECT_EQ(recorder.coils, (std::vector<int>{4, 8}));
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("txtTime(6)"))->text().isEmpty());
    click(QStringLiteral("cmdReadAlarm(2)"));
    EXPECT_EQ(requestBoxes.txtDataLength()->text(), QStringLiteral("20"));
}

TEST_F(Pages, EscStopsTheGroupWriteAndTheGroupSaysWhichRowsWent) {
    page1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page1.get()));
    QLineEdit* row3 = find<QLineEdit>(QStringLiteral("txtChannel(22)"));
    QString markedStyle;
    clock.at(1700, [&] {
        markedStyle = row3->styleSheet();
        QTest::keyClick(page1.get(), Qt::Key_Escape);
    });
    click(QStringLiteral("cmdSetAll(1)"));
    EXPECT_EQ(port.sent().size(), 3u);
    EXPECT_FALSE(markedStyle.isEmpty()) << "the row being written is marked";
    EXPECT_TRUE(row3->styleSheet().isEmpty());
    QLabel* progress = find<QLabel>(QStringLiteral("lblGroupWrite(1)"));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->text(),
              QStringLiteral("已停止：已写入第 1 至 3 行，第 4 至 20 行未发送。"));
}

TEST_F(Pages, EscCancelsTheCommitAndTheGroupWriteClickedBehindTheRunningOne) {
    page1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page1.get()));
    clock.at(500, [&] {
        click(QStringLiteral("cmdWriteEEp(1)"));
        click(QStringLiteral("cmdSetAll(4)"));
    });
    clock.at(1700, [&] { QTest::keyClick(page1.get(), Qt::Key_Escape); });
    click(QStringLiteral("cmdSetAll(1)"));
    EXPECT_EQ(port.sent().size(), 3u) << "three rows of group 1, nothing after them";
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("lblGroupWrite(1)"))->text(),
        QStringLiteral("已停止：已写入第 1 至 3 行，第 4 至 20 行未发送。已取消“更新硬件”。"));
    QLabel* queued = find<QLabel>(QStringLiteral("lblGroupWrite(4)"));
    EXPECT_TRUE(queued->isVisible());
    EXPECT_EQ(queued->text(), QStringLiteral("已取消“写所有”。"));
}

}  // namespace
