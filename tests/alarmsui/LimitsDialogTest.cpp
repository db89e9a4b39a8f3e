/*
 * Operates LimitsDialog with keys, clicks and direct calls, and looks at what it shows and what it
 * hands to its save callback. Text is checked as it is typed: a bad box changes colour, the
 * problem label appears, and saving and changing recorder are held back until the rows can stand.
 * Rows typed for one recorder are kept while another is shown, and one save hands over the limits
 * of them together. The callback's answer decides whether the dialog closes: nothing means saved,
 * a text is shown as the failure.
 */
#include "LimitsDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Values are in hundredths and indexes start at 0: recorder 21 has a high of 30.00 on point 4,
// recorder 22 a low of -5.50 on point 1.
AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[21].commsAfter = 3;
    limits.stations[21].points[3] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 3};
    limits.stations[22].points[0] = PointLimits{.low = -550};
    return limits;
}

// Shows a dialog opened on recorder 21 and records what it saves. The save callback uses saved and
// saveFails, so both are declared before the dialog: they exist when it is built and are destroyed
// after it.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    // Types text into a box as the user would, over what it held.
    void type(QLineEdit* box, const QString& text) {
        // The characters go in one by one, so the dialog also checks the states between: "35" is
        // first seen as "3".
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    QColor colour(QLineEdit* box) const { return box->palette().color(QPalette::Base); }

    std::vector<AlarmLimits> saved;
    std::optional<QString> saveFails;
    LimitsDialog dialog{Limits(), {}, 21, [this](const AlarmLimits& limits) {
                            saved.push_back(limits);
                            return saveFails;
                        }};
    // Taken from a box that starts empty, so tests compare with the normal background instead of a
    // fixed colour. It must stay below the dialog, whose box it reads.
    const QColor plain = dialog.box(1, LimitsColumn::Low)->palette().color(QPalette::Base);
};

TEST_F(Dialog, ShowsTheRowsOfTheRecorderWithTheirCaptions) {
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tblLimits"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 20);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("1#"));
    EXPECT_EQ(table->item(19, 0)->text(), QStringLiteral("20#"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("上限"));
    EXPECT_EQ(dialog.spnLimitsStation()->value(), 21);
    EXPECT_EQ(dialog.txtCommsAfter()->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialog.box(4, LimitsColumn::Low)->text().isEmpty());
    EXPECT_EQ(dialog.box(4, LimitsColumn::High)->text(), QStringLiteral("30.00"));
    EXPECT_EQ(dialog.box(4, LimitsColumn::Hysteresis)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(dialog.box(4, LimitsColumn::Delay)->text(), QStringLiteral("3"));
    // Point 5 has no limits, so its delay stays empty instead of showing a default.
    EXPECT_TRUE(dialog.box(5, LimitsColumn::Delay)->text().isEmpty());
    EXPECT_TRUE(dialog.cmdSaveLimits()->isEnabled());
    EXPECT_TRUE(dialog.lblLimitsProblems()->isHidden());
}

TEST_F(Dialog, ChecksEveryBoxAsItIsTypedAndSavesOnlyWhatCanStand) {
    QLineEdit* low = dialog.box(4, LimitsColumn::Low);
    // 3.00 is under the high of 30.00, so the row stands.
    type(low, QStringLiteral("3"));
    EXPECT_EQ(colour(low), plain);
    type(low, QStringLiteral("35"));  // above the high of 30.00
    EXPECT_NE(colour(low), plain);
    // The reason lies in the pair of values, so both boxes are marked although only the low was
    // typed.
    EXPECT_NE(colour(dialog.box(4, LimitsColumn::High)), plain);
    EXPECT_TRUE(low->toolTip().contains(QStringLiteral("下限 35.00 高于上限 30.00")))
        << low->toolTip().toStdString();
    EXPECT_FALSE(dialog.cmdSaveLimits()->isEnabled());
    EXPECT_TRUE(dialog.lblLimitsProblems()->isVisible());
    EXPECT_TRUE(dialog.lblLimitsProblems()->text().contains(QStringLiteral("设备 21 测点 4")));
    // Another recorder is not shown while this one's rows cannot stand.
    dialog.spnLimitsStation()->setValue(22);
    EXPECT_EQ(dialog.spnLimitsStation()->value(), 21);
    EXPECT_EQ(dialog.station(), 21);
    // Called directly, past the disabled button: the handler itself must refuse rows that cannot
    // stand.
    dialog.cmdSaveLimits_Click();
    EXPECT_TRUE(saved.empty());

    // A count of 0 is refused. With two problems in place, mending the low alone must not enable
    // saving.
    type(dialog.txtCommsAfter(), QStringLiteral("0"));
    EXPECT_NE(colour(dialog.txtCommsAfter()), plain);
    type(low, QStringLiteral("5"));
    EXPECT_EQ(colour(low), plain);
    EXPECT_FALSE(dialog.cmdSaveLimits()->isEnabled()) << "the communication alarm still";
    // Empty is a valid answer here and means no communication alarm, so the saved limits have no
    // commsAfter.
    dialog.txtCommsAfter()->clear();
    EXPECT_TRUE(dialog.cmdSaveLimits()->isEnabled());
    EXPECT_TRUE(dialog.lblLimitsProblems()->isHidden());

    QTest::mouseClick(dialog.cmdSaveLimits(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1u);
    AlarmLimits expected = Limits();
    expected.stations[21].commsAfter.reset();
    expected.stations[21].points[3]->low = 500;
    EXPECT_EQ(saved[0], expected);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Changing the recorder stores the rows shown and loads the next ones. For recorder 22 the
// hysteresis and delay boxes are emptied along with the low, since a delay alone is enough for a
// row to count as watched.
TEST_F(Dialog, KeepsWhatWasTypedForEachRecorderAndDropsOneLeftEmpty) {
    type(dialog.box(7, LimitsColumn::High), QStringLiteral("80"));
    dialog.spnLimitsStation()->setValue(22);
    EXPECT_EQ(dialog.box(1, LimitsColumn::Low)->text(), QStringLiteral("-5.50"));
    EXPECT_TRUE(dialog.box(7, LimitsColumn::High)->text().isEmpty());
    // Recorder 22 emptied: it has nothing left to watch and leaves the file.
    for (const LimitsColumn column :
         {LimitsColumn::Low, LimitsColumn::Hysteresis, LimitsColumn::Delay})
        dialog.box(1, column)->clear();
    dialog.spnLimitsStation()->setValue(30);
    EXPECT_TRUE(dialog.box(1, LimitsColumn::Low)->text().isEmpty());
    type(dialog.box(2, LimitsColumn::Low), QStringLiteral("-10"));
    dialog.spnLimitsStation()->setValue(21);
    // Typed as 80, it comes back as 80.00 because the row is written anew from the stored 8000.
    EXPECT_EQ(dialog.box(7, LimitsColumn::High)->text(), QStringLiteral("80.00"));

    dialog.cmdSaveLimits_Click();
    ASSERT_EQ(saved.size(), 1u);
    const AlarmLimits& limits = saved[0];
    // Recorders 21 and 30; the emptied 22 has no entry at all, which is why station(22) gives
    // null.
    ASSERT_EQ(limits.stations.size(), 2u);
    EXPECT_EQ(limits.station(21)->point(7)->high, 8000);
    EXPECT_EQ(limits.station(22), nullptr);
    EXPECT_EQ(limits.station(30)->point(2)->low, -1000);
}

TEST_F(Dialog, AFailedSaveIsNamedAndTheDialogStays) {
    saveFails = QStringLiteral("限值文件“limits.json”无法写入：没有空间");
    dialog.cmdSaveLimits_Click();
    // The callback records the limits before it reports the failure, so one entry shows that a
    // save was tried, not that it succeeded.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lblLimitsProblems()->text(), *saveFails);
}

TEST(LimitsDialogOfADamagedFile, NamesItsProblemsAboveTheTable) {
    const LimitsProblems problems{{.kind = LimitsProblem::Kind::LowAboveHigh,
                                   .line = 9,
                                   .station = 21,
                                   .point = 3,
                                   .low = 3000,
                                   .high = 2000}};
    // The limits are empty and the problems are passed separately, so the refused row is named
    // above the table but its values are not filled into the boxes.
    LimitsDialog dialog({}, problems, 21, [](const AlarmLimits&) { return std::nullopt; });
    auto* named = dialog.findChild<QLabel*>(QStringLiteral("lblFileProblems"));
    ASSERT_NE(named, nullptr);
    EXPECT_FALSE(named->isHidden());
    EXPECT_TRUE(named->text().contains(
        QStringLiteral("第 9 行，设备 21 测点 3：下限 30.00 高于上限 20.00")))
        << named->text().toStdString();
    EXPECT_TRUE(dialog.box(3, LimitsColumn::Low)->text().isEmpty());
}

}  // namespace
