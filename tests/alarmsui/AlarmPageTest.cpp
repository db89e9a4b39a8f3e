// The live-values page and its alarms on the real serial stack against the simulator, whose
// values are set per point and station from its standard input.
#include "AlarmListWindow.h"
#include "AlarmPanel.h"
#include "LimitsDialog.h"
#include "LimitsFile.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingGroup.h"
#include "RealTimePage.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "SimulatedLine.h"
#include "ValueGroup.h"

#include <QApplication>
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

constexpr int kStation = 21;
// A second recorder on the line, with the same limits, whose point 4 stays as it is.
constexpr int kOther = 22;
// Point 4 is live register 3, which "set 3 VALUE" pins.
constexpr int kPoint = 4;

// High 30.00 with a hysteresis of 1.00, raised after three reads; the simulator's point 1
// has no sensor, watched below 5.00; the communication alarm after two silent reads. The
// same on both recorders.
AlarmLimits Limits() {
    // Point 1 has to have a row of its own, since only watched points show a state. Its row names
    // no delay and so takes the default of PointLimits.
    AlarmLimits limits;
    for (const int station : {kStation, kOther}) {
        limits.stations[station].commsAfter = 2;
        limits.stations[station].points[kPoint - 1] =
            PointLimits{.high = 3000, .hysteresis = 100, .delay = 3};
        limits.stations[station].points[0] = PointLimits{.low = 500};
    }
    return limits;
}

// Each test gets a page, a panel and a simulator of its own. A test pins a value, clicks for a
// read and then looks at the boxes, the count and the log, so the whole way from the line to the
// screen is covered.
class AlarmPage : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({kStation, kOther}), &why))
            << why.toStdString();
        line.engine.setEndOnWholeReply(true);
        // The panel is given the folder and no limits, so the file must be there before the panel
        // is built. Save returns a problem only when it fails.
        ASSERT_FALSE(LimitsFile::Save(LimitsFile::PathIn(folder.path()), Limits()));
        requestBoxes.txtStationID()->setText(QString::number(kStation));
        // The log folder, the user's name and the station are passed as functions, which look at
        // the fixture when they are called. A test can therefore change logFolder after the panel
        // has been built.
        panel = std::make_unique<AlarmPanel>(
            AlarmPanelParts{folder.path(), hub, *page.Frame2(), messages,
                            [this] { return logFolder; }, [] { return QStringLiteral("operator"); },
                            [this] { return requestBoxes.txtStationID()->text(); }},
            &page);
        page.addAlarmGroup(panel->group());
        page.show();
        // Clicks and the checks of isVisible need a window that is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // The panel works on the page's boxes, the hub and the messages, so it goes while they still
    // stand.
    void TearDown() override { panel.reset(); }

    // "单次": over once the click returns, since the port is idle.
    void read() {
        // Exactly one request more proves that the click did read and that the read had ended when
        // the click returned, so a test may look at the boxes at once.
        const qint64 before = line.status.requests();
        QTest::mouseClick(page.Frame11()->comDoOnce(), Qt::LeftButton);
        ASSERT_EQ(line.status.requests(), before + 1);
    }
    // The command names the station, so recorder 22 keeps its own value. Registers count from 0,
    // hence kPoint - 1.
    void pin(int hundredths) {
        ASSERT_TRUE(line.sim.command(
            QStringLiteral("set %1 %2 station %3").arg(kPoint - 1).arg(hundredths).arg(kStation)))
            << line.sim.why().toStdString();
    }
    QLineEdit* box(int point) const { return page.Frame2()->txtValue1(point - 1); }
    // Base is the background of an edit box, which is where an alarm shows its colour.
    QColor colour(int point) const { return box(point)->palette().color(QPalette::Base); }
    QString count() const { return panel->countButton()->text(); }
    QStringList log() {
        QCoreApplication::processEvents();
        QFile file(panel->watch().logPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The order of these members matters: logFolder is taken from folder, the page is built on the
    // line, the hub, the boxes and the messages, and plain is read from the page. Moving one above
    // what it uses would read a member not yet constructed.
    SimulatedLine line;
    QTemporaryDir folder;
    QString logFolder = folder.path();
    RecordingMessages messages;
    RequestBoxes requestBoxes;
    LiveValuesHub hub;
    RealTimePage page{line.engine, line.status,         hub,       &requestBoxes,
                      messages,    [] { return true; }, line.clock};
    std::unique_ptr<AlarmPanel> panel;
    // Taken before any read, so it is the colour of a box without an alarm. The tests compare with
    // it and name no colour, which leaves the palette free to change.
    const QColor plain = page.Frame2()->txtValue1(0)->palette().color(QPalette::Base);
};

TEST_F(AlarmPage, AValueAboveTheHighColoursItsBoxAfterTheDelayAndClearsOnlyPastTheHysteresis) {
    EXPECT_EQ(count(), QStringLiteral("报警 0"));
    // Only two reads follow, one short of the delay, so the value is shown while the box keeps its
    // colour.
    pin(3100);
    read();
    read();
    EXPECT_EQ(box(kPoint)->text(), QStringLiteral("31.00"));
    EXPECT_EQ(colour(kPoint), plain) << "two reads outside, the delay is three";
    // The missing sensor is its own state, shown from the first read: never a value below 5.00.
    EXPECT_NE(colour(1), plain);
    EXPECT_TRUE(box(1)->toolTip().startsWith(QStringLiteral("缺传感器")))
        << box(1)->toolTip().toStdString();
    // Point 1 alone has raised at this stage; the third read adds the high of point 4 and makes it
    // two.
    EXPECT_EQ(count(), QStringLiteral("报警 1"));
    read();
    const QColor raised = colour(kPoint);
    EXPECT_NE(raised, plain);
    EXPECT_NE(raised, colour(1)) << "beyond a limit and a missing sensor look apart";
    EXPECT_TRUE(box(kPoint)->toolTip().contains(QStringLiteral("超上限 30.00（31.00），自 ")))
        << box(kPoint)->toolTip().toStdString();
    EXPECT_EQ(count(), QStringLiteral("报警 2"));
    // Points without limits stay as they were.
    EXPECT_EQ(colour(2), plain);
    EXPECT_TRUE(box(2)->toolTip().isEmpty());

    // The high of 30.00 less the hysteresis of 1.00 gives 29.00. So 29.50 keeps the alarm, and
    // 29.00 itself already clears it.
    pin(2950);
    read();
    EXPECT_EQ(colour(kPoint), raised) << "back below the high, within the hysteresis";
    pin(2900);
    read();
    EXPECT_EQ(colour(kPoint), plain);
    EXPECT_TRUE(box(kPoint)->toolTip().startsWith(QStringLiteral("设备 21：正常")))
        << box(kPoint)->toolTip().toStdString();
    EXPECT_EQ(count(), QStringLiteral("报警 1"));

    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",报警,21,1,缺传感器,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",报警,21,4,上限,30.00,31.00,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",恢复,21,4,上限,30.00,29.00,")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AlarmPage, ASingleNoisyReadColoursNothing) {
    // The longest run outside is the two reads at 34.00 in the middle. The 25.00 after them starts
    // the count again, so the last 34.00 counts as one and not as three.
    for (const int value : {2500, 3400, 2500, 3400, 3400, 2500, 3400}) {
        pin(value);
        read();
        EXPECT_EQ(colour(kPoint), plain) << value;
    }
    EXPECT_EQ(count(), QStringLiteral("报警 1")) << "the missing sensor alone";
}

// A recorder that stops answering, or answers with a bad CRC or garbage: no valid reply.
class ARecorderWithoutValidReplies : public AlarmPage,
                                     public ::testing::WithParamInterface<const char*> {};

// The value lies inside the limits, so a change of colour at point 4 can only come from the
// station. The first read without a valid reply changes nothing; the second meets the count of
// two.
TEST_P(ARecorderWithoutValidReplies, GreysItsWatchedBoxesAndCountsOnce) {
    pin(2500);
    read();
    ASSERT_TRUE(line.sim.command(QStringLiteral("fault %1").arg(QLatin1String(GetParam()))));
    read();
    EXPECT_EQ(colour(kPoint), plain);
    read();
    const QColor silent = colour(kPoint);
    EXPECT_NE(silent, plain);
    EXPECT_EQ(colour(1), silent) << "the station's alarm stands over the missing sensor's";
    EXPECT_EQ(colour(2), plain) << "a point without limits";
    EXPECT_TRUE(box(kPoint)->toolTip().startsWith(QStringLiteral("通讯中断（连续 2 次无应答）")))
        << box(kPoint)->toolTip().toStdString();
    // One for the station, however many of its points are watched, and one for the missing sensor,
    // which still stands beneath it though its colour is covered.
    EXPECT_EQ(count(), QStringLiteral("报警 2"));
    ASSERT_TRUE(line.sim.command(QStringLiteral("fault off")));
    // A single valid reply clears the communication alarm, with no delay on the way back. The
    // missing sensor remains and keeps the count at one.
    read();
    EXPECT_EQ(colour(kPoint), plain);
    EXPECT_EQ(count(), QStringLiteral("报警 1"));
    EXPECT_EQ(box(kPoint)->text(), QStringLiteral("25.00"));
}

INSTANTIATE_TEST_SUITE_P(Faults, ARecorderWithoutValidReplies,
                         ::testing::Values("silent", "badcrc", "garbage"));

TEST_F(AlarmPage, TheListShowsTheAlarmsAndAcknowledgeMarksWhoAndWhenWithoutClearing) {
    pin(3150);
    // Three reads meet the delay, so the high stands before the list is opened.
    for (int k = 0; k < 3; ++k)
        read();
    QTest::mouseClick(panel->countButton(), Qt::LeftButton);
    AlarmListWindow* list = panel->listWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QTableWidget* table = list->tblAlarms();
    ASSERT_EQ(table->rowCount(), 2);
    // Station by station, point by point: the missing sensor of point 1, then point 4.
    const auto cell = [table](int row, int column) { return table->item(row, column)->text(); };
    EXPECT_EQ(cell(1, AlarmListWindow::State), QStringLiteral("报警中"));
    EXPECT_EQ(cell(1, AlarmListWindow::Station), QStringLiteral("21"));
    EXPECT_EQ(cell(1, AlarmListWindow::Point), QStringLiteral("4#"));
    EXPECT_EQ(cell(1, AlarmListWindow::Limit), QStringLiteral("上限"));
    EXPECT_EQ(cell(1, AlarmListWindow::LimitValue), QStringLiteral("30.00"));
    EXPECT_EQ(cell(1, AlarmListWindow::Value), QStringLiteral("31.50"));
    EXPECT_FALSE(cell(1, AlarmListWindow::RaisedAt).isEmpty());
    EXPECT_TRUE(cell(1, AlarmListWindow::ClearedAt).isEmpty());
    EXPECT_EQ(cell(0, AlarmListWindow::Limit), QStringLiteral("缺传感器"));
    EXPECT_FALSE(list->cmdAcknowledge()->isEnabled()) << "nothing chosen";

    // The button depends on the selection: off without one, on once a row is chosen.
    table->selectRow(1);
    ASSERT_TRUE(list->cmdAcknowledge()->isEnabled());
    QTest::mouseClick(list->cmdAcknowledge(), Qt::LeftButton);
    // The name comes from the function given to the panel in SetUp.
    EXPECT_EQ(cell(1, AlarmListWindow::AcknowledgedBy), QStringLiteral("operator"));
    EXPECT_FALSE(cell(1, AlarmListWindow::AcknowledgedAt).isEmpty());
    EXPECT_EQ(cell(1, AlarmListWindow::State), QStringLiteral("报警中（已确认）"));
    EXPECT_TRUE(cell(0, AlarmListWindow::AcknowledgedBy).isEmpty()) << "only the one chosen";
    EXPECT_EQ(count(), QStringLiteral("报警 2")) << "acknowledged, not cleared";
    // Another read outside must neither drop the acknowledgement nor raise the alarm again, and
    // the box stays coloured.
    read();
    EXPECT_NE(colour(kPoint), plain) << "the value is still outside";
    EXPECT_TRUE(box(kPoint)->toolTip().contains(QStringLiteral("operator 已于")));

    // Cleared, it moves below the standing alarms with its clear and who acknowledged it.
    pin(2500);
    read();
    // Refreshed by the test, so that the check does not hang on when the window would do it.
    list->refresh();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(cell(1, AlarmListWindow::State), QStringLiteral("已恢复"));
    EXPECT_FALSE(cell(1, AlarmListWindow::ClearedAt).isEmpty());
    EXPECT_EQ(cell(1, AlarmListWindow::AcknowledgedBy), QStringLiteral("operator"));
    EXPECT_EQ(list->lblAlarmSummary()->text(), QStringLiteral("当前报警 1 条，最近结束 1 条"));

    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",确认,21,4,上限,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",operator,")));
    EXPECT_TRUE(lines[4].contains(QStringLiteral(",恢复,21,4,上限,")));
}

TEST_F(AlarmPage, ALogThatCannotBeWrittenIsSaidOnceAndItsEventsWait) {
    // A file where the exports' folder belongs.
    logFolder = folder.filePath(QStringLiteral("exports"));
    // A plain file of that name keeps a folder from being made there, and so the log from being
    // written, whatever rights the test runs with.
    QFile blocker(logFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto* said = panel->group()->findChild<QLabel*>(QStringLiteral("lblAlarmLog"));
    ASSERT_NE(said, nullptr);
    EXPECT_FALSE(said->isVisible());
    read();  // the missing sensor raises
    QCoreApplication::processEvents();
    EXPECT_TRUE(said->isVisible());
    EXPECT_TRUE(said->text().contains(QStringLiteral("报警记录没有写入")))
        << said->text().toStdString();
    ASSERT_EQ(messages.shown.size(), 1u);
    pin(3100);
    for (int k = 0; k < 3; ++k)
        read();
    QCoreApplication::processEvents();
    // The high of point 4 is a second event that cannot be written, yet the user is not told
    // again. Both events wait, the missing sensor's and this one.
    EXPECT_EQ(messages.shown.size(), 1u) << "said once while it stays so";
    EXPECT_EQ(panel->watch().logWaiting(), 2);

    ASSERT_TRUE(QFile::remove(logFolder));
    panel->watch().writeLog();
    EXPECT_FALSE(said->isVisible());
    EXPECT_EQ(log().size(), 3);
}

TEST_F(AlarmPage, InTheMultiDeviceLoopTheBoxesShowTheStateOfTheStationWhoseValuesTheyShow) {
    pin(3100);  // on recorder 21 alone
    // Heard after the boxes are filled and coloured: what each read left on the page.
    std::vector<std::pair<int, bool>> seen;
    const int heard = hub.subscribe([&](const LiveValues& values) {
        // A read that brought no values is left out, as it does not fill the boxes.
        if (values.came.any()) seen.emplace_back(values.station, colour(kPoint) != plain);
    });
    page.Frame11()->txtTimerSet()->setText(QStringLiteral("200"));
    page.Frame11()->txtStrarid()->setText(QString::number(kStation));
    page.Frame11()->txtEndId()->setText(QString::number(kOther));
    QTest::mouseClick(page.Frame11()->cmdLoop(), Qt::LeftButton);
    // Ends the wait after 20 seconds, so a loop that stands still fails at the count below instead
    // of hanging.
    const QDeadlineTimer deadline(20000);
    while (seen.size() < 12 && !deadline.hasExpired())
        line.clock.waitMs(20);
    QTest::mouseClick(page.Frame11()->cmdStopOnce(), Qt::LeftButton);
    // The subscriber refers to local variables of this test, so it must be gone before they are.
    hub.unsubscribe(heard);
    ASSERT_GE(seen.size(), 12u);
    int reads = 0;
    for (const auto& [station, coloured] : seen) {
        if (station == kOther) {
            EXPECT_FALSE(coloured) << "a read of 22 after " << reads << " of 21";
        } else {
            ++reads;
            // The delay is counted per station: the reads of 22 in between neither advance the
            // count of 21 nor reset it, so its third read is the first one coloured.
            EXPECT_EQ(coloured, reads >= 3) << "read " << reads << " of 21";
        }
    }
    // With at least four reads of 21, the colour is also seen to return after a read of 22 had
    // left the same box plain.
    EXPECT_GE(reads, 4);
    // Each recorder's missing sensor and 21's high: the count is of every station.
    EXPECT_EQ(count(), QStringLiteral("报警 3"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AlarmPage, LimitsSavedInTheDialogJudgeTheNextRead) {
    pin(2800);
    read();
    EXPECT_EQ(colour(kPoint), plain);
    // "报警限值…" opens the dialog on the recorder of the device address box; the user
    // lowers the high of point 4 to 27.50 and raises at once, and saves.
    bool seen = false;
    // The dialog is modal, so the click that opens it returns only when it closes. The steps
    // inside are therefore queued beforehand and run in the dialog's own event loop. A failed
    // ASSERT leaves just this function, and seen tells the test whether it got to the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<LimitsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->station(), kStation);
        EXPECT_EQ(dialog->box(kPoint, LimitsColumn::High)->text(), QStringLiteral("30.00"));
        // Typing adds to the text that is there, so the box is emptied first.
        dialog->box(kPoint, LimitsColumn::High)->clear();
        QTest::keyClicks(dialog->box(kPoint, LimitsColumn::High), QStringLiteral("27.5"));
        dialog->box(kPoint, LimitsColumn::Delay)->setText(QStringLiteral("1"));
        QTest::mouseClick(dialog->cmdSaveLimits(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->cmdLimits(), Qt::LeftButton);
    ASSERT_TRUE(seen);
    // Read back from the disk: the typed 27.5 must have been stored as 2750 hundredths.
    const auto saved = LimitsFile::Load(LimitsFile::PathIn(folder.path()), kRecorder20);
    ASSERT_TRUE(std::holds_alternative<AlarmLimits>(saved));
    EXPECT_EQ(std::get<AlarmLimits>(saved).station(kStation)->point(kPoint)->high, 2750);
    // The 28.00 that was inside the old high is above the new one, and with a delay of 1 this one
    // read raises it. The panel is not rebuilt, so it must have taken over the saved limits by
    // itself.
    read();
    EXPECT_NE(colour(kPoint), plain);
    EXPECT_TRUE(box(kPoint)->toolTip().contains(QStringLiteral("超上限 27.50（28.00）")));
}

}  // namespace
