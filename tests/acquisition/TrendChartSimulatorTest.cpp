#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "PollingGroup.h"
#include "RealTimePage.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "SimulatedLine.h"
#include "TrendWindow.h"
#include "ValueGroup.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Page 0 on the real serial stack against the simulator with stations 1 and 2, whose
// register 19 reads the station's address times 100.
class TrendOnTheLine : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start(SimulatedLine::Stations({1, 2}), &why)) << why.toStdString();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // "单次" for a station: returns once the read is over, since a click on an idle port
    // runs the read at once.
    void readOnce(int station) {
        requestBoxes.txtStationID()->setText(QString::number(station));
        const qint64 before = line.status.requests();
        QTest::mouseClick(page.Frame11()->comDoOnce(), Qt::LeftButton);
        ASSERT_EQ(line.status.requests(), before + 1);
    }

    SimulatedLine line;
    RecordingMessages messages;
    RequestBoxes requestBoxes;
    LiveValuesHub hub;
    RealTimePage page{line.engine, line.status,         hub,       &requestBoxes,
                      messages,    [] { return true; }, line.clock};
};

TEST_F(TrendOnTheLine, ReadsAddPointsToTheirStationsCurvesAndASilentReadLeavesAGap) {
    EXPECT_EQ(page.Frame11()->cmdTrend()->text(), QStringLiteral("趋势图"));
    EXPECT_EQ(page.trendWindow(), nullptr);
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    TrendWindow* trend = page.trendWindow();
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trend));
    EXPECT_TRUE(trend->isWindow());
    EXPECT_FALSE(trend->isModal());

    readOnce(2);
    readOnce(1);
    ASSERT_TRUE(line.sim.command(QStringLiteral("silent")));
    readOnce(2);
    ASSERT_TRUE(line.sim.command(QStringLiteral("normal")));
    readOnce(2);
    EXPECT_EQ(page.Frame2()->txtValue1(19)->text(), QStringLiteral("02.00"));
    EXPECT_TRUE(messages.shown.empty());

    const TrendHistory& history = trend->history();
    ASSERT_EQ(history.size(), 4);
    // Wide enough that every read has pixel columns of its own.
    trend->zoomTo(history.at(0).msecs - 1000, history.at(3).msecs + 1000);
    auto* stations = trend->findChild<QComboBox*>(QStringLiteral("ComboStation"));
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(trend->station(), 2);

    // Point 20# of station 2: the two reads that came, apart, at the value the box showed.
    const TrendRuns& point20 = trend->curves().curves().at(19).runs;
    ASSERT_EQ(point20.size(), 2u);
    EXPECT_EQ(point20[0], (std::vector<QPointF>{{double(history.at(0).msecs), 2.0}}));
    EXPECT_EQ(point20[1], (std::vector<QPointF>{{double(history.at(3).msecs), 2.0}}));
    // Point 1# has no sensor and shows 00.00 in its box: that value came, so it is drawn.
    EXPECT_EQ(trend->curves().curves().at(0).runs.size(), 2u);

    stations->setCurrentIndex(stations->findData(1));
    const TrendRuns& station1 = trend->curves().curves().at(19).runs;
    ASSERT_EQ(station1.size(), 1u);
    EXPECT_EQ(station1[0], (std::vector<QPointF>{{double(history.at(1).msecs), 1.0}}));
}

TEST_F(TrendOnTheLine, MultiDevicePollingGivesEachStationItsOwnCurves) {
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    TrendWindow* trend = page.trendWindow();
    ASSERT_NE(trend, nullptr);
    page.Frame11()->txtTimerSet()->setText(QStringLiteral("600"));  // a read takes ~500 ms
    page.Frame11()->txtStrarid()->setText(QStringLiteral("1"));
    page.Frame11()->txtEndId()->setText(QStringLiteral("2"));
    QTest::mouseClick(page.Frame11()->cmdLoop(), Qt::LeftButton);
    const QDeadlineTimer deadline(15000);
    while (trend->history().size() < 4 && !deadline.hasExpired())
        line.clock.waitMs(20);
    QTest::mouseClick(page.Frame11()->cmdStopOnce(), Qt::LeftButton);
    ASSERT_GE(trend->history().size(), 4);
    EXPECT_TRUE(messages.shown.empty());

    const TrendHistory& history = trend->history();
    trend->zoomTo(history.at(0).msecs - 1000, history.at(history.size() - 1).msecs + 1000);
    auto* stations = trend->findChild<QComboBox*>(QStringLiteral("ComboStation"));
    ASSERT_EQ(stations->count(), 2);
    for (const int station : {1, 2}) {
        stations->setCurrentIndex(stations->findData(station));
        // Point 20# reads the station's address times 100, in one unbroken curve per station.
        const TrendRuns& runs = trend->curves().curves().at(19).runs;
        ASSERT_EQ(runs.size(), 1u) << station;
        EXPECT_GE(runs[0].size(), 2u) << station;
        for (const QPointF& point : runs[0])
            EXPECT_EQ(point.y(), station) << station;
    }
}

TEST_F(TrendOnTheLine, AClosedChartIsGoneAndReopenedShowsWhatWasPolledMeanwhile) {
    // The value boxes and the history hear the hub from the start, the chart while it is open.
    EXPECT_EQ(hub.subscribers(), 2);
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    QPointer<TrendWindow> trend = page.trendWindow();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(hub.subscribers(), 3);
    readOnce(2);
    EXPECT_EQ(trend->history().size(), 1);
    trend->close();
    QTest::qWait(50);  // deleteLater
    EXPECT_TRUE(trend.isNull());
    EXPECT_EQ(page.trendWindow(), nullptr);
    EXPECT_EQ(hub.subscribers(), 2);
    readOnce(1);
    readOnce(2);
    EXPECT_EQ(page.Frame2()->txtValue1(19)->text(), QStringLiteral("02.00"));

    // Opened again, it has every read, its station box is filled and the newest station
    // is shown; a second click only raises it.
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    TrendWindow* again = page.trendWindow();
    ASSERT_NE(again, nullptr);
    const TrendHistory& history = again->history();
    ASSERT_EQ(history.size(), 3);
    auto* stations = again->findChild<QComboBox*>(QStringLiteral("ComboStation"));
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(again->station(), 2);
    again->zoomTo(history.at(0).msecs - 1000, history.at(2).msecs + 1000);
    const TrendRuns& point20 = again->curves().curves().at(19).runs;
    ASSERT_EQ(point20.size(), 1u);
    EXPECT_EQ(point20[0], (std::vector<QPointF>{{double(history.at(0).msecs), 2.0},
                                                {double(history.at(2).msecs), 2.0}}));
    QTest::mouseClick(page.Frame11()->cmdTrend(), Qt::LeftButton);
    EXPECT_EQ(page.trendWindow(), again);

    // Reads while it is open reach it as before.
    readOnce(1);
    EXPECT_EQ(history.size(), 4);
}

}  // namespace
