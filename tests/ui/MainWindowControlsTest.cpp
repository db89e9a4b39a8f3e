// Every control of the main window in one table: its name, kind, caption or start text, the
// group and the page it sits in, and whether it shows at start; in Chinese, the window as
// written, and in English, each caption its translation.
#include "InLanguage.h"
#include "MainWindowOnAFakePort.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a row expects its widget to be. IsKind maps each value to the Qt classes it accepts, and
// some values accept more than one.
enum class Kind { Box, Button, Label, Group, Combo, RichText };

// Tab indexes start at 0, so -1 cannot be mistaken for a page. PageOf returns it for a widget that
// lies on none of them.
constexpr int kTopRow = -1;  // the fixed groups above and below the pages

// One expected control. The texts are written in Chinese for both runs, and expectShown turns them
// into the language under test.
struct Control {
    std::string name;
    Kind kind;
    std::string text;   // caption, title or start text
    std::string group;  // objectName of the group box it sits in; empty when none
    int page;           // SSTab1 page, or kTopRow
    // Whether it shows while its own page is in front, not whether that page is the first one.
    // Rows that leave it out expect a visible control.
    bool visible = true;
};

// The Control parameter lets a row be written as a braced list. Fields left out at the end take
// their defaults.
void Add(std::vector<Control>& rows, Control row) {
    rows.push_back(std::move(row));
}

// A labelled box: the label's caption and the box's start text.
void Boxed(std::vector<Control>& rows, const std::string& box, const std::string& start,
           const std::string& group, int page, bool visible = true) {
    // Only the box gets a row here. A label beside it needs a row of its own, as txtStationID has
    // Label8(0).
    rows.push_back({box, Kind::Box, start, group, page, visible});
}

// A run of numbered channels in one group box. Both first and last belong to the run, so a group
// with a single channel has them equal.
struct ChannelGroup {
    std::string name;
    std::string title;
    int page;
    int first;
    int last;
};

// Builds the whole table, partly by hand and partly from loops over numbered controls. The
// language changes only the row of ComboLanguage; the other rows are the same for both runs. Order
// does not matter to the test, because each control is looked up by name.
std::vector<Control> Controls(Language language) {
    std::vector<Control> r;
    // Top row and bottom group.
    Add(r, {"Frame10", Kind::Group, "MODBUS-RTU设置", "", kTopRow});
    Add(r, {"Label8(0)", Kind::Label, "设备地址", "Frame10", kTopRow});
    Boxed(r, "txtStationID", "2", "Frame10", kTopRow);
    Add(r, {"Label8(1)", Kind::Label, "起始地址", "Frame10", kTopRow});
    Boxed(r, "txtStartID", "1", "Frame10", kTopRow);
    Add(r, {"Label8(3)", Kind::Label, "功能号", "Frame10", kTopRow});
    Boxed(r, "txtFunID", "3", "Frame10", kTopRow);
    Add(r, {"Label8(2)", Kind::Label, "数据长度", "Frame10", kTopRow});
    Boxed(r, "txtDataLength", "32", "Frame10", kTopRow);
    Add(r, {"Frame5", Kind::Group, "串口设置", "", kTopRow});
    Add(r, {"Combo1", Kind::Combo, "COM4", "Frame5", kTopRow});
    Add(r, {"Label5(2)", Kind::Label, "波特率", "Frame5", kTopRow});
    Add(r, {"Combo2", Kind::Combo, "19200", "Frame5", kTopRow});
    Add(r, {"cmdOpenComm", Kind::Button, "打开端口", "Frame5", kTopRow});
    Add(r, {"cmdCloseComm", Kind::Button, "关闭端口", "Frame5", kTopRow});
    Add(r, {"cmdCom", Kind::Button, "保存", "Frame5", kTopRow});
    // Beside the page tabs: the language the window speaks now, named in its own language.
    Add(r, {"lblLanguage", Kind::Label, "语言", "", kTopRow});
    // A language is named in itself, so the expected item is chosen here instead of being left to
    // the translation.
    Add(r, {"ComboLanguage", Kind::Combo, language == Language::English ? "English" : "中文", "",
            kTopRow});
    Add(r, {"Frame6", Kind::Group, "运行状态栏", "", kTopRow});
    Add(r, {"lblRecCount", Kind::Label, "0", "Frame6", kTopRow});
    Add(r, {"lblCounter", Kind::Label, "0", "Frame6", kTopRow});
    Add(r, {"lblCicle", Kind::Label, "0", "Frame6", kTopRow, false});
    Add(r, {"cmdAlarmCount", Kind::Button, "报警 0", "Frame6", kTopRow});
    Add(r, {"Frame1", Kind::Group, "命令状态", "", kTopRow});
    Add(r, {"Label7(0)", Kind::Label, "发送命令", "Frame1", kTopRow});
    Boxed(r, "txtCommand", "", "Frame1", kTopRow);
    Add(r, {"Label7(1)", Kind::Label, "响应命令", "Frame1", kTopRow});
    Boxed(r, "txtState", "", "Frame1", kTopRow);

    // Page 0.
    Add(r, {"Frame2(5)", Kind::Group, "温度组1", "", 0});
    // Twenty boxes, txtValue1(0) to txtValue1(19), each starting at "0".
    for (int i = 0; i < 20; ++i)
        Boxed(r, "txtValue1(" + std::to_string(i) + ")", "0", "Frame2(5)", 0);
    Add(r, {"Frame11", Kind::Group, "单次采集", "", 0});
    Add(r, {"Label8(4)", Kind::Label, "定时(ms)", "Frame11", 0});
    Boxed(r, "txtTimerSet(0)", "1000", "Frame11", 0);
    Add(r, {"comDoOnce", Kind::Button, "单次", "Frame11", 0});
    Add(r, {"cmdOneM", Kind::Button, "循环", "Frame11", 0});
    Add(r, {"cmdStopOnce", Kind::Button, "停止", "Frame11", 0});
    Add(r, {"Label8(6)", Kind::Label, "超始设备地址", "Frame11", 0});
    Boxed(r, "txtStrarid", "1", "Frame11", 0);
    Add(r, {"Label8(7)", Kind::Label, "终止设备地址", "Frame11", 0});
    Boxed(r, "txtEndId", "4", "Frame11", 0);
    Add(r, {"cmdLoop", Kind::Button, "多设备循检", "Frame11", 0});
    Add(r, {"Frame8", Kind::Group, "存储状态监测", "", 0});
    Add(r, {"cmdStartMonitor", Kind::Button, "开始监测", "Frame8", 0});
    Add(r, {"lblStartCount", Kind::Label, "0", "Frame8", 0});
    Add(r, {"lblMinuterCount", Kind::Label, "0", "Frame8", 0});
    Add(r, {"FrameAlarms", Kind::Group, "报警", "", 0});
    Add(r, {"cmdLimits", Kind::Button, "报警限值…", "FrameAlarms", 0});
    Add(r, {"cmdAlarmList", Kind::Button, "报警列表…", "FrameAlarms", 0});
    Add(r, {"lblLimitsState", Kind::Label, "未设报警限值", "FrameAlarms", 0});
    Add(r, {"lblAlarmLog", Kind::Label, "", "FrameAlarms", 0, false});
    Add(r, {"Label3", Kind::Label, "特别注意：记录仪默认设备地址为21", "", 0});

    // Page 1.
    Add(r, {"Frame13", Kind::Group, "RS485 MODBUS-RTU轮循设备总数", "", 1});
    Add(r, {"cmdWriteEEp(5)", Kind::Button, "更新到设备", "Frame13", 1});
    Add(r, {"Label15(0)", Kind::Label, "值为范围1-99", "Frame13", 1});
    Add(r, {"设备时钟", Kind::Group, "设备时钟", "", 1});
    const char* clockUnits[] = {"年", "月", "日", "时", "分", "秒"};
    // The three arrays are read in step, and the control numbers do not follow the order of the
    // units. For k = 0 the year is txtTime(6) with Label16(3); for k = 3 the hour is txtTime(2)
    // with Label16(4).
    const int clockBoxes[] = {6, 5, 4, 2, 1, 0};
    const int clockLabels[] = {3, 1, 2, 4, 5, 6};
    for (int k = 0; k < 6; ++k) {
        Boxed(r, "txtTime(" + std::to_string(clockBoxes[k]) + ")", "", "设备时钟", 1);
        Add(r, {"Label16(" + std::to_string(clockLabels[k]) + ")", Kind::Label, clockUnits[k],
                "设备时钟", 1});
    }
    // Number 3 is left out of clockBoxes because this box is hidden and has no label.
    Boxed(r, "txtTime(3)", "", "设备时钟", 1, false);
    Add(r, {"cmdTimeWrite", Kind::Button, "写入电脑时钟", "设备时钟", 1});
    Add(r, {"cmdTimeRead", Kind::Button, "读时钟", "设备时钟", 1});
    Add(r, {"Frame9", Kind::Group, "记录时间间隔", "", 1});
    Add(r, {"Label11(1)", Kind::Label, "时间间隔", "Frame9", 1});
    Boxed(r, "txtRecInt", "1", "Frame9", 1);
    // The adjacent literals join into one caption, which has to match the window's text character
    // for character, punctuation included.
    Add(r, {"Label11(0)", Kind::Label,
            "值范围：1-9999，0时则不记录,当需要两个时间差为整数时，比如定时60秒，此值应设为59，"
            "建议此值大于59秒，以保证通讯流畅",
            "Frame9", 1});
    Add(r, {"cmdReadInterv", Kind::Button, "读记录时间间隔", "Frame9", 1});
    Add(r, {"cmdSetRecInt", Kind::Button, "设置记录时间间隔", "Frame9", 1});
    Add(r, {"Frame7(1)", Kind::Group, "波特率", "", 1});
    Add(r, {"Label2(13)", Kind::Label, "当前波特率：       更改为", "Frame7(1)", 1});
    Boxed(r, "txtCurrentBuad", "2", "Frame7(1)", 1);
    Boxed(r, "txtObjectBuad", "0", "Frame7(1)", 1);
    Add(r, {"Label1(1)", Kind::Label, "值对应波特率 1-4800 2-9600 3-14400 4-19200 5-38400",
            "Frame7(1)", 1});
    Add(r, {"cmdBuadRate", Kind::Button, "修改", "Frame7(1)", 1});

    // The channel groups on pages 1 and 2.
    const std::vector<ChannelGroup> groups{
        {"传感器类型", "传感器类型", 2, 0, 19},
        {"Frame4", "RS485轮循设备地址", 1, 20, 39},
        {"Frame12", "RS485轮循寄存器起始地址", 1, 40, 59},
        {"Frame16", "测点数据倍率", 2, 60, 79},
        {"Frame13", "RS485 MODBUS-RTU轮循设备总数", 1, 80, 80},
        {"Frame3", "RS485轮循数据长度", 1, 81, 100},
    };
    for (const ChannelGroup& g : groups) {
        // Frame13 already has its row among the hand-written ones of page 1; only its channel 80
        // is added here.
        if (g.name != "Frame13") Add(r, {g.name, Kind::Group, g.title, "", g.page});
        for (int i = g.first; i <= g.last; ++i) {
            const std::string index = "(" + std::to_string(i) + ")";
            Boxed(r, "txtChannel" + index, "0", g.name, g.page);
            Add(r, {"cmdReadP" + index, Kind::Button, "读参数", g.name, g.page});
            Add(r, {"cmdWriteP" + index, Kind::Button, "写参数", g.name, g.page});
        }
    }
    // Group buttons: their array index does not always name their group.
    struct GroupButtons {
        // The numbers are positions in five separate control arrays: txtCurrent, cmdCurrentSet,
        // cmdReadAlarm, cmdSetAll and cmdWriteEEp, in that order.
        std::string group;
        int page, current, preset, readAll, writeAll, update;
        const char *readCaption, *writeCaption, *updateCaption;
    };
    // Frame3 is the odd one: it has txtCurrent(4) but cmdCurrentSet(5), because cmdCurrentSet(4)
    // is the extra button of Frame4 added after the loop. cmdWriteEEp(5) is likewise taken, by
    // Frame13.
    const std::vector<GroupButtons> buttons{
        {"传感器类型", 2, 0, 0, 0, 0, 0, "读所有参数", "写入所有参数", "更新到设备"},
        {"Frame4", 1, 1, 1, 1, 1, 1, "读所有", "写所有", "更新硬件"},
        {"Frame12", 1, 2, 2, 2, 2, 2, "读所有", "写所有", "更新硬件"},
        {"Frame16", 2, 3, 3, 3, 3, 3, "读所有参数", "写入所有参数", "更新到设备"},
        {"Frame3", 1, 4, 5, 4, 4, 4, "读所有", "写所有", "更新硬件"},
    };
    // Builds an indexed object name, so at("txtCurrent", 4) gives "txtCurrent(4)".
    const auto at = [](const char* array, int i) {
        return std::string(array) + "(" + std::to_string(i) + ")";
    };
    for (const GroupButtons& b : buttons) {
        Boxed(r, at("txtCurrent", b.current), "1", b.group, b.page);
        Add(r, {at("cmdCurrentSet", b.preset), Kind::Button, "统一预设", b.group, b.page});
        Add(r, {at("cmdReadAlarm", b.readAll), Kind::Button, b.readCaption, b.group, b.page});
        Add(r, {at("cmdSetAll", b.writeAll), Kind::Button, b.writeCaption, b.group, b.page});
        Add(r, {at("cmdWriteEEp", b.update), Kind::Button, b.updateCaption, b.group, b.page});
    }
    Add(r, {"cmdCurrentSet(4)", Kind::Button, "顺序预设", "Frame4", 1});
    Add(r, {"Label13(0)", Kind::Label,
            "以上参数值范围1-99，1为温度 2为湿度 3是气体 4是电压 5是电流", "传感器类型", 2});
    Add(r, {"Label13(1)", Kind::Label, "以上参数值范围1-20", "Frame4", 1});

    // Page 3.
    Add(r, {"Frame14(1)", Kind::Group, "有效记录总数（及指针）", "", 3});
    Add(r, {"Label2(4)", Kind::Label, "条数", "Frame14(1)", 3});
    Boxed(r, "txtRecord", "0", "Frame14(1)", 3);
    Add(r, {"cmdPoint", Kind::Button, "读条数", "Frame14(1)", 3});
    Add(r, {"cmdClearRecCount", Kind::Button, "清条数", "Frame14(1)", 3});
    // This and the other rows ending in false expect the control to exist with its caption and
    // place, yet stay hidden while page 3 is in front.
    Add(r, {"Label2(5)", Kind::Label, "指针", "Frame14(1)", 3, false});
    Boxed(r, "txtRecPoint", "0", "Frame14(1)", 3, false);
    Add(r, {"cmdWritePoint", Kind::Button, "写指针", "Frame14(1)", 3, false});
    Add(r, {"cmdWriteREC", Kind::Button, "清指针", "Frame14(1)", 3, false});
    Add(r, {"Frame15", Kind::Group, "按记录按条读取（建议数据量较小及记录未中断过的情况下使用）",
            "", 3});
    Add(r, {"Label2(9)", Kind::Label, "正在读取第            条", "Frame15", 3});
    Boxed(r, "txtRecCount", "1", "Frame15", 3);
    Add(r, {"cmdReadOneRec", Kind::Button, "单条", "Frame15", 3});
    Add(r, {"cmdRedall", Kind::Button, "读取所有记录", "Frame15", 3});
    Add(r, {"cmdStopGet", Kind::Button, "停止", "Frame15", 3});
    Boxed(r, "txtSensorNum", "20", "Frame15", 3, false);
    Add(r, {"cmdReadSensorS", Kind::Button, "读传感器总数", "Frame15", 3, false});
    Add(r, {"Label2(12)", Kind::Label, "读取记录时，请将设备设置为暂停记录状态", "", 3});
    // The archive's row: the name stays empty until one is typed (the port and station name
    // it meanwhile), and lblArchive beside it names the archive's file or server.
    Add(r, {"FrameArchive", Kind::Group, "记录档案", "", 3});
    Add(r, {"lblRecorderName", Kind::Label, "记录仪名称", "FrameArchive", 3});
    Boxed(r, "txtRecorderName", "", "FrameArchive", 3);
    Add(r, {"cmdReadNew", Kind::Button, "读取新记录", "FrameArchive", 3});
    Add(r, {"cmdReport", Kind::Button, "报告…", "FrameArchive", 3});
    Add(r, {"txtReceive", Kind::RichText, "", "", 3});
    Add(r, {"txtHaveDone", Kind::RichText, "", "", 3});
    Add(r, {"cmdDoWithData2", Kind::Button, "导出数据为记事本TXT", "", 3});
    Add(r, {"cmdDoWithData", Kind::Button, "导出数据为EXCEL表格", "", 3});
    Add(r, {"cmdClearShow", Kind::Button, "清空数据区", "", 3});
    // The panel is hidden, and so are its children, since isVisible() is false below a hidden
    // parent. Its own group is empty because GroupOf starts from the parent.
    Add(r, {"PicCounter", Kind::Group, "", "", 3, false});
    Add(r, {"Label5(0)", Kind::Label, "已处理", "PicCounter", 3, false});
    Add(r, {"lblCountIC", Kind::Label, "0", "PicCounter", 3, false});
    Add(r, {"Label4(3)", Kind::Label, "条", "PicCounter", 3, false});
    Add(r, {"Label21", Kind::Label, "系统正在转换处理...", "PicCounter", 3, false});
    return r;
}

// Reads the text a user would see, by the widget's class: a title for a group box, the current
// item for a combo. A class not listed gives an empty string, which fails the comparison unless
// the table expects an empty text.
QString Text(const QWidget* w) {
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
    if (auto* button = qobject_cast<const QPushButton*>(w)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (auto* rich = qobject_cast<const QPlainTextEdit*>(w)) return rich->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->toPlainText();
    return {};
}

bool IsKind(const QWidget* w, Kind kind) {
    switch (kind) {
        case Kind::Box:
            // A QPlainTextEdit passes both as a Box and as RichText, so a row may describe it
            // either way. Single-line and multi-line boxes are not told apart.
            return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
        case Kind::Button:
            return qobject_cast<const QPushButton*>(w) != nullptr;
        case Kind::Label:
            return qobject_cast<const QLabel*>(w) != nullptr;
        case Kind::Group:
            // PicCounter is a plain panel; every other group is a titled group box.
            return qobject_cast<const QGroupBox*>(w) || w->objectName() == "PicCounter";
        case Kind::Combo:
            return qobject_cast<const QComboBox*>(w) != nullptr;
        case Kind::RichText:
            return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
    }
    return false;
}

// The nearest group (titled box or the progress panel) that holds the control.
QString GroupOf(const QWidget* w) {
    // Starting at the parent keeps a group box from being reported as its own group. The walk goes
    // outwards, so the innermost group wins when groups are nested.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QGroupBox*>(p) || p->objectName() == "PicCounter") {
            return p->objectName();
        }
        // Whatever holds the tab widget is not the group of a control on one of its pages, so the
        // search ends here.
        if (qobject_cast<const QTabWidget*>(p)) break;
    }
    // A null QString compares equal to the empty one made from a row's empty group, so both stand
    // for "no group".
    return {};
}

int PageOf(const QWidget* w, const QTabWidget* tabs) {
    for (int page = 0; page < tabs->count(); ++page) {
        const QWidget* root = tabs->widget(page);
        // isAncestorOf is false for the widget itself, so the page's root needs its own
        // comparison.
        if (root == w || root->isAncestorOf(w)) return page;
    }
    return kTopRow;
}

// The language is in place before the window is built, as the program has it.
class MainWindowControls : public ::testing::TestWithParam<Language>,
                           protected InLanguage,
                           protected MainWindowOnAFakePort {
protected:
    // InLanguage stands before MainWindowOnAFakePort in the base list, and bases are built in that
    // order. Swapping them would build the window before the language is set.
    MainWindowControls() : InLanguage(GetParam()) {}

    // The control shows the table's text as the language has it.
    void expectShown(const QWidget* w, const Control& c) const {
        // More than one text can be acceptable for a Chinese caption, so the control passes if it
        // shows any of those listed.
        const QStringList expected =
            InLanguage::ShownAs(GetParam(), QString::fromStdString(c.text));
        EXPECT_TRUE(expected.contains(Text(w)))
            << c.name << " shows \"" << Text(w).toStdString() << "\", not \""
            << expected.join(QStringLiteral("\" or \"")).toStdString() << "\"";
    }
};

// The start texts are the window's own, before the start-up fills the request boxes from
// the settings files; the port lists get their items from the start-up, so they are read
// after it. Visibility is checked on every page in turn, as a user would see it.
TEST_P(MainWindowControls, EveryControlHasItsNameKindCaptionGroupPageAndVisibility) {
    ASSERT_TRUE(ok()) << why().toStdString();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    const std::vector<Control> controls = Controls(GetParam());
    const char* titles[] = {"实时数据", "仪器设置", "扩展设置", "记录操作"};
    // Ends the test on any other count, because the loop below uses the page number as an index
    // into the four titles.
    ASSERT_EQ(tabs->count(), 4);
    for (int page = 0; page < tabs->count(); ++page) {
        EXPECT_TRUE(InLanguage::ShownAs(GetParam(), QString::fromUtf8(titles[page]))
                        .contains(tabs->tabText(page)))
            << "page " << page << ": " << tabs->tabText(page).toStdString();
    }
    // Keeps the widget of each row at the row's own index, so the later passes over the table need
    // no second search by name.
    std::vector<const QWidget*> found(controls.size(), nullptr);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        const QString name = QString::fromStdString(c.name);
        const QList<QWidget*> matches = window.findChildren<QWidget*>(name);
        // Fatal, since front() needs at least one match. It also catches a name used twice, where
        // the later checks could look at the wrong control.
        ASSERT_EQ(matches.size(), 1) << c.name << ": one control of that name";
        const QWidget* w = matches.front();
        found[i] = w;
        EXPECT_TRUE(IsKind(w, c.kind)) << c.name << " is a " << w->metaObject()->className();
        // Combos wait for the second pass, after startUp has filled the port lists.
        if (c.kind != Kind::Combo) expectShown(w, c);
        EXPECT_EQ(GroupOf(w), QString::fromStdString(c.group)) << c.name;
        EXPECT_EQ(PageOf(w, tabs), c.page) << c.name;
    }

    // From here on, why is this string and hides the fixture's why() used at the top.
    QString why;
    ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != Kind::Combo) continue;
        // The second pass reads the combos' current items, for example COM4 in Combo1 and 19200 in
        // Combo2.
        expectShown(found[i], controls[i]);
    }
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The ports are listed in number order from COM1, so an item's index is its port number less
    // one: COM25 is at 24.
    ASSERT_EQ(ports->count(), 25);
    EXPECT_EQ(ports->itemText(0), QStringLiteral("COM1"));
    EXPECT_EQ(ports->itemText(24), QStringLiteral("COM25"));
    auto* rates = window.findChild<QComboBox*>(QStringLiteral("Combo2"));
    const QStringList expectedRates{"4800", "9600", "14400", "19200", "38400"};
    ASSERT_EQ(rates->count(), expectedRates.size());
    for (int k = 0; k < rates->count(); ++k) {
        EXPECT_EQ(rates->itemText(k), expectedRates[k]);
        // The item's data has to carry the rate as well as its text. Comparing it as a string
        // accepts a number or a text stored there.
        EXPECT_EQ(rates->itemData(k).toString(), expectedRates[k]);
    }

    // Shown only now, because isVisible() is false for each control as long as the window is
    // hidden.
    window.show();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            // Controls of other pages are hidden along with their page and are skipped. Rows with
            // kTopRow are checked on all four pages, which shows that changing the page leaves
            // them as they were.
            if (c.page != page && c.page != kTopRow) continue;
            EXPECT_EQ(found[i]->isVisible(), c.visible) << c.name << " on page " << page;
        }
    }
}

// Runs the whole table once per language. The generator names each run after its language, so a
// failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowControls,
                         ::testing::Values(Language::Chinese, Language::English),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
