// The live values page, the record page and the windows beside the main window under the
// pseudo-translation, on a fake recorder with records and alarm limits: every text they show,
// their tips, the cells of their tables and the messages and questions they give are marked.
#include "AlarmPanel.h"
#include "AlarmWatch.h"
#include "FakeRecorder.h"
#include "MainWindowOnAFakePort.h"
#include "PseudoTranslated.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordPicture.h"
#include "RecordProgress.h"
#include "TrafficMonitorWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace pseudo;

// Point 1 below 5.00 (the fake recorder's values are 0) and point 2 above 0.50 (its value is
// 1.02 in the records), and the communication alarm after three silent reads.
AlarmLimits Limits() {
    AlarmLimits limits;
    limits.stations[21].commsAfter = 3;
    limits.stations[21].points[0] = PointLimits{.low = 500};
    limits.stations[21].points[1] = PointLimits{.high = 50, .hysteresis = 10};
    return limits;
}

class PagesPseudo : public PseudoTranslated, public MainWindowOnAFakePort {
protected:
    void SetUp() override {
        PseudoTranslated::SetUp();
        // The window read its folder's limits when it was made: these come as the dialog's do.
        ASSERT_FALSE(window.alarms().watch().saveLimits(Limits()));
        recorder.fault(2, FakeRecorder::Fault::Silent);
        port.setResponder([this](const QByteArray& frame) { return recorder(frame); });
        QString why;
        ASSERT_TRUE(window.startUp(&why)) << why.toStdString();
        window.show();
    }

    template <typename T = QWidget>
    T* find(const char* name) const {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) const {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        QApplication::processEvents();
    }
    static QWidget* TopLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        return nullptr;
    }
    // "读取所有记录" of the four records, the second of which never answers.
    void download() {
        find<QLineEdit>("txtRecord")->setText(QStringLiteral("4"));
        click("cmdRedall");
    }

    FakeRecorder recorder{4, 21};
};

TEST_F(PagesPseudo, TheLiveValuesPageItsAlarmsAndItsMessagesShowNoTextThatBypassedIt) {
    window.SSTab1()->setCurrentIndex(0);
    click("comDoOnce");
    click("cmdStartMonitor");
    EXPECT_TRUE(WhollyMarked(window.SSTab1()->tabText(0)));
    // The boxes' tips say which alarm stands or which limits watch them.
    ExpectNoBypass(window.SSTab1()->widget(0), "page 0");
    const QString tip = find<QLineEdit>("txtValue1(0)")->toolTip();
    EXPECT_FALSE(tip.isEmpty());
    EXPECT_TRUE(WhollyMarked(tip)) << tip.toStdString();

    // A box that gives no number stops each command with a message naming it.
    messages.shown.clear();
    find<QLineEdit>("txtTimerSet(0)")->setText(QStringLiteral("x"));
    click("cmdOneM");
    click("cmdLoop");
    find<QLineEdit>("txtStationID")->setText(QStringLiteral("x"));
    click("comDoOnce");
    EXPECT_EQ(messages.shown.size(), 3u);
    ExpectMessagesTranslated(messages.shown, "page 0");
}

TEST_F(PagesPseudo, TheRecordPageTheDownloadAndTheExportsShowNoTextThatBypassedIt) {
    window.SSTab1()->setCurrentIndex(3);
    ExpectNoBypass(window.SSTab1()->widget(3), "page 3");
    EXPECT_TRUE(WhollyMarked(window.SSTab1()->tabText(3)));
    for (const qint64 ms : {0LL, 45'000LL, 200'000LL, 7'200'000LL})
        EXPECT_TRUE(WhollyMarked(RecordProgress::TimeLeftText(ms))) << ms;

    messages.shown.clear();
    click("cmdPoint");
    download();
    // The record that never came is named; the single read of it says so too.
    find<QLineEdit>("txtRecCount")->setText(QStringLiteral("2"));
    click("cmdReadOneRec");
    find<QLineEdit>("txtRecCount")->setText(QStringLiteral("x"));
    click("cmdReadOneRec");
    find<QLineEdit>("txtRecord")->setText(QStringLiteral("x"));
    click("cmdRedall");
    EXPECT_EQ(messages.shown.size(), 4u);
    ExpectNoBypass(window.SSTab1()->widget(3), "page 3 after the download");

    // The exports of an empty record box and of a count that is no number.
    click("cmdClearShow");
    click("cmdDoWithData");
    download();
    find<QLineEdit>("txtRecord")->setText(QStringLiteral("x"));
    click("cmdDoWithData");
    EXPECT_EQ(messages.shown.size(), 7u);
    ExpectMessagesTranslated(messages.shown, "page 3");
}

TEST_F(PagesPseudo, TheClearQuestionIsTranslated) {
    click("cmdPoint");
    QString text;
    QStringList answers;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text() + box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            answers << button->text();
        box->reject();
    });
    click("cmdClearRecCount");
    EXPECT_TRUE(WhollyMarked(text)) << text.toStdString();
    for (const QString& answer : answers)
        EXPECT_TRUE(WhollyMarked(answer)) << answer.toStdString();
}

TEST_F(PagesPseudo, TheTrendTheTrafficMonitorAndTheAlarmListShowNoTextThatBypassedIt) {
    click("comDoOnce");
    click("cmdTrend");
    QWidget* trend = TopLevel("frmTrend");
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(WhollyMarked(trend->windowTitle()));
    ExpectNoBypass(trend, "trend");
    trend->close();

    click("cmdMonitor");
    ASSERT_NE(window.trafficWindow(), nullptr);
    EXPECT_TRUE(WhollyMarked(window.trafficWindow()->windowTitle()));
    ExpectNoBypass(window.trafficWindow(), "traffic monitor");
    window.trafficWindow()->close();

    click("cmdAlarmList");
    QWidget* alarms = TopLevel("frmAlarms");
    ASSERT_NE(alarms, nullptr);
    ExpectNoBypass(alarms, "alarm list");
    auto* table = alarms->findChild<QTableWidget*>(QStringLiteral("tblAlarms"));
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->rowCount(), 1);
    ExpectNoBypassInCells(table, "alarm list");
    alarms->close();
}

TEST_F(PagesPseudo, TheLimitsDialogAndItsProblemsAreTranslated) {
    window.SSTab1()->setCurrentIndex(0);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), QStringLiteral("frmLimits"));
        shown = true;
        EXPECT_TRUE(WhollyMarked(dialog->windowTitle()));
        const auto box = [dialog](const char* name) {
            auto* found = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            EXPECT_NE(found, nullptr) << name;
            return found;
        };
        // A low limit that is no number, a high one below the low, and no count of requests.
        box("txtLow(2)")->setText(QStringLiteral("abc"));
        box("txtLow(3)")->setText(QStringLiteral("30"));
        box("txtHigh(3)")->setText(QStringLiteral("20"));
        box("txtCommsAfter")->setText(QStringLiteral("0"));
        QApplication::processEvents();
        auto* problems = dialog->findChild<QLabel*>(QStringLiteral("lblLimitsProblems"));
        ASSERT_NE(problems, nullptr);
        EXPECT_FALSE(problems->text().isEmpty());
        ExpectNoBypass(dialog, "limits");
        qobject_cast<QDialog*>(dialog)->reject();
    });
    click("cmdLimits");
    EXPECT_TRUE(shown);
}

TEST_F(PagesPseudo, TheRecordChartItsFiguresLegendAndPictureAreTranslated) {
    // Before any record: the window opens empty and has nothing to save.
    window.SSTab1()->setCurrentIndex(3);
    click("cmdRecordChart");
    RecordChartWindow* chart = window.recordChartPanel()->chartWindow();
    ASSERT_NE(chart, nullptr);
    messages.shown.clear();
    chart->findChild<QPushButton*>(QStringLiteral("cmdSavePng"))->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    ExpectMessagesMarked(messages.shown, "record chart");
    chart->close();

    download();
    click("cmdRecordChart");
    chart->shadeBy(21);
    EXPECT_TRUE(WhollyMarked(chart->windowTitle().section(QStringLiteral(" — "), 0, 0)));
    ExpectNoBypass(chart, "record chart");
    auto* stats = chart->findChild<QTableWidget*>(QStringLiteral("tblStats"));
    ASSERT_NE(stats, nullptr);
    ExpectNoBypassInCells(stats, "figures");
    // The picture's title and legend are for people too.
    EXPECT_FALSE(HasChinese(Unmarked(chart->view().title))) << chart->view().title.toStdString();
    for (const LegendEntry& entry : RecordLegend(chart->series(), chart->view()))
        EXPECT_FALSE(HasChinese(Unmarked(entry.text))) << entry.text.toStdString();

    // A text export with lines that are no records: each skipped one is named.
    folder.write(QStringLiteral("bad.txt"), "\"not a record\"\r\nhello\r\n");
    messages.shown.clear();
    EXPECT_FALSE(chart->openFile(folder.filePath(QStringLiteral("bad.txt"))));
    ASSERT_EQ(messages.shown.size(), 1u);
    ExpectMessagesTranslated(messages.shown, "record chart");
    chart->close();
}

}  // namespace
