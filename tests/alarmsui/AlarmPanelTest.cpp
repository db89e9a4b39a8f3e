/*
 * Starts an AlarmPanel on a program folder whose limits file cannot stand, then repairs the file
 * through the panel's own dialog. The panel reads the file as it is built, so the damage has to be
 * on disk first. The dialog is modal, so a timer callback queued beforehand operates it while the
 * click handler is still running. The same label and watch are then checked again, and the file is
 * loaded back from disk.
 */
#include "AlarmPanel.h"
#include "LimitsDialog.h"
#include "LimitsFile.h"
#include "LiveValuesHub.h"
#include "RecordingMessages.h"
#include "ValueGroup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The panel of a program folder whose limits file a hand edit left with a low above its
// high in one row: the window starts, watches nothing and says why.
TEST(AlarmPanelOfADamagedLimitsFile, SaysSoBesideTheButtonsAndTheDialogNamesTheRow) {
    QTemporaryDir folder;
    AlarmLimits limits;
    // Points are kept from index 0, so points[3] is point 4. Limits are in hundredths: 1000 is
    // 10.00 and 3000 is 30.00.
    limits.stations[21].points[3] = PointLimits{.low = 1000, .high = 3000};
    QByteArray text = LimitsFile::Text(limits);
    text.replace("\"low\": 10.00", "\"low\": 40.00");
    QFile file(LimitsFile::PathIn(folder.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    LiveValuesHub hub;
    ValueGroup values;
    RecordingMessages messages;
    AlarmPanel panel(
        {folder.path(), hub, values, messages, [&] { return folder.path(); },
         [] { return QStringLiteral("operator"); }, [] { return QStringLiteral("21"); }},
        nullptr);
    auto* state = panel.group()->findChild<QLabel*>(QStringLiteral("lblLimitsState"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text(), QStringLiteral("限值文件有误，未启用"));
    EXPECT_TRUE(
        state->toolTip().contains(QStringLiteral("设备 21 测点 4：下限 40.00 高于上限 30.00")))
        << state->toolTip().toStdString();
    EXPECT_TRUE(panel.watch().limits().stations.empty());

    // The dialog names the rows above an empty table; saving replaces the file.
    bool seen = false;
    // Queued before cmdLimits_Click, which returns only once the dialog has closed; the dialog's
    // event loop fires it. A failed ASSERT leaves only the lambda, so seen tells the test whether
    // the callback got past it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<LimitsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        auto* named = dialog->findChild<QLabel*>(QStringLiteral("lblFileProblems"));
        EXPECT_TRUE(named->text().contains(QStringLiteral("测点 4")))
            << named->text().toStdString();
        EXPECT_TRUE(dialog->box(4, LimitsColumn::Low)->text().isEmpty());
        QTest::keyClicks(dialog->box(4, LimitsColumn::High), QStringLiteral("30"));
        QTest::mouseClick(dialog->cmdSaveLimits(), Qt::LeftButton);
    });
    panel.cmdLimits_Click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(state->text(), QStringLiteral("设备 21：1 个测点"));
    EXPECT_TRUE(panel.watch().fileProblems().empty());
    const auto saved = LimitsFile::Load(LimitsFile::PathIn(folder.path()), kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(saved));
    EXPECT_EQ(std::get<AlarmLimits>(saved).station(21)->point(4)->high, 3000);
}

}  // namespace
