#include "FileChooser.h"
#include "LiveReads.h"
#include "RecordingMessages.h"
#include "TrendWindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A window on a clock the test sets, answering the save dialog with `answer`.
class Trend : public ::testing::Test {
protected:
    RecordingMessages messages;
    qint64 now = 1'800'000'000'000;
    QString answer;
    QStringList asked;
    // The save dialog: the titles asked kept, `answer` given back.
    struct Chooser : FileChooser {
        // Refers back to the fixture, so an answer set later in a test is the one the dialog
        // gives.
        Trend& test;
        explicit Chooser(Trend& test) : test(test) {}
        // An empty answer goes back as an empty name inside the optional, not as nullopt; the
        // window has to take it as no file chosen.
        std::optional<QString> askSaveName(QWidget*, const FileQuestion& question) override {
            test.asked << question.title;
            return test.answer;
        }
        std::optional<QString> askOpenName(QWidget*, const FileQuestion&) override {
            return std::nullopt;
        }
    } chooser{*this};
    TrendHistory history;
    // Declared last on purpose: it is built from the members above, and since members are
    // destroyed in reverse order it is gone before any of them.
    TrendWindow window{history, messages, &chooser, [this] { return now; }};

    void SetUp() override {
        window.show();
        // Plot areas, widths and grabbed pixels are only worth checking once the window is laid
        // out and on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // One read a second of station, point k showing base + k hundredths; `missing` points
    // did not come.
    void read(int station, int base, std::vector<int> missing = {}) {
        std::vector<std::pair<int, qint32>> came;
        for (int k = 0; k < 20; ++k) {
            if (std::find(missing.begin(), missing.end(), k) == missing.end()) {
                came.emplace_back(k, base + k);
            }
        }
        // All 20 points are asked for whatever came, so those left out of the list become gaps and
        // not points never asked.
        window.add(LiveRead(now, station, 20, came));
        // Leaves the time one second past the newest read, so a zoom that ends at now takes in
        // everything added so far.
        now += 1000;
    }

    // "保存数据" answered with path: the lines of the file written, split at each line feed.
    QList<QByteArray> saveCsv(const QString& path) {
        answer = path;
        window.cmdSaveCsv_Click();
        QFile csv(path);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << path.toStdString();
        return csv.readAll().split('\n');
    }

    template <typename W>
    W* child(const char* name) const {
        // Gives null when no child has both this name and this type.
        return window.findChild<W*>(QString::fromLatin1(name));
    }
};

TEST_F(Trend, NamesItsCurvesAsPageZeroDoes) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("趋势图"));
    EXPECT_FALSE(window.isModal());
    for (int point = 0; point < 20; ++point) {
        QLineSeries* series = window.series(point);
        EXPECT_EQ(series->name(), QStringLiteral("%1#").arg(point + 1));
        ASSERT_EQ(window.chart()->legend()->markers(series).size(), 1);
        EXPECT_EQ(window.chart()->legend()->markers(series)[0]->label(), series->name());
    }
}

TEST_F(Trend, EachStationHasItsOwnCurvesAndTheUserPicksOne) {
    for (int i = 0; i < 5; ++i) {
        read(3, 3000);
        read(1, 1000);
    }
    window.redraw();
    auto* stations = child<QComboBox>("ComboStation");
    ASSERT_EQ(stations->count(), 2);
    EXPECT_EQ(stations->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(stations->itemText(1), QStringLiteral("3"));
    // The first station seen is shown first.
    EXPECT_EQ(window.station(), 3);
    ASSERT_EQ(window.curves().curves().size(), 20u);
    // Index 4 of station 3 is 3000 + 4 hundredths, so 30.04; the same point of station 1 is 10.04.
    EXPECT_EQ(window.curves().curves()[4].runs.at(0).at(0).y(), 30.04);

    stations->setCurrentIndex(0);
    EXPECT_EQ(window.station(), 1);
    EXPECT_EQ(window.curves().curves()[4].runs.at(0).at(0).y(), 10.04);
    // Five reads in a single run: the other station's reads in between do not break the curve.
    EXPECT_EQ(window.curves().curves()[4].runs.at(0).size(), 5u);
}

TEST_F(Trend, TheUsersTicksPickThePointsAndTheButtonBringsAllBackAtOnce) {
    read(2, 2000);
    auto* list = child<QListWidget>("lstPoints");
    ASSERT_NE(list, nullptr);
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window.shownPoints().size(), 19u);
    // The tick changes the chosen points at once, while the curves are looked at after a redraw.
    // The button below gets no such help and has to refill the curves itself.
    window.redraw();
    ASSERT_EQ(window.curves().curves().size(), 19u);

    auto* all = child<QPushButton>("cmdAllPoints");
    ASSERT_NE(all, nullptr);
    all->click();
    EXPECT_EQ(window.shownPoints().size(), 20u);
    EXPECT_EQ(window.curves().curves().size(), 20u);
}

TEST_F(Trend, ShowsOnlyThePointsPicked) {
    read(2, 2000);
    window.showPoints({0, 19});
    EXPECT_EQ(window.shownPoints(), (std::vector<int>{0, 19}));
    ASSERT_EQ(window.curves().curves().size(), 2u);
    // Curves are indexed by their place among the points shown, so [1] is point index 19 here:
    // 2000 + 19 hundredths is 20.19.
    EXPECT_EQ(window.curves().curves()[1].runs.at(0).at(0).y(), 20.19);
    const auto markers = window.chart()->legend()->markers();
    const auto visible = std::count_if(markers.begin(), markers.end(),
                                       [](QLegendMarker* m) { return m->isVisible(); });
    EXPECT_EQ(visible, 2);
}

TEST_F(Trend, FollowsTheNewestUntilTheUserZoomsAndFollowsAgainWhenAsked) {
    for (int i = 0; i < 30; ++i)
        read(2, 2000);
    window.redraw();
    const qint64 newest = window.history().at(window.history().size() - 1).msecs;
    EXPECT_TRUE(window.following());
    EXPECT_EQ(window.toMs(), newest);

    // The user's rubber band zoom in the chart.
    const QRectF plot = window.chart()->plotArea();
    // Keeps the left quarter of the plot, so the new end lies well before the newest read and a
    // view that still followed would be caught.
    window.chart()->zoomIn(QRectF(plot.left(), plot.top(), plot.width() / 4, plot.height()));
    QTRY_VERIFY(!window.following());
    EXPECT_FALSE(child<QCheckBox>("chkFollow")->isChecked());
    const qint64 from = window.fromMs();
    const qint64 to = window.toMs();
    EXPECT_LT(to, newest);

    for (int i = 0; i < 5; ++i)
        read(2, 2000);
    // Five newer reads and a redraw must not move a range the user chose.
    window.redraw();
    EXPECT_EQ(window.fromMs(), from);
    EXPECT_EQ(window.toMs(), to);

    // Ticking the box has to jump to the newest read by itself; no redraw is called before the
    // check.
    child<QCheckBox>("chkFollow")->setChecked(true);
    EXPECT_EQ(window.toMs(), window.history().at(window.history().size() - 1).msecs);
}

TEST_F(Trend, TheWheelZoomsAndTheArrowKeysScrollTheTimeAndStopTheFollowing) {
    for (int i = 0; i < 600; ++i)
        read(2, 2000);
    window.redraw();
    auto* view = child<QChartView>("chartView");
    const qint64 span = window.toMs() - window.fromMs();
    const QPoint middle = view->viewport()->rect().center();
    // An angle of 120 is one notch of a usual wheel. It is sent to the viewport, where a graphics
    // view gets its mouse and wheel events.
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_FALSE(window.following());
    // One notch divides the span by 1.25: 300 s would become 240 s, with 1% of the old span as
    // tolerance.
    EXPECT_NEAR(double(window.toMs() - window.fromMs()), span / 1.25, span * 0.01);

    const qint64 to = window.toMs();
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_LT(window.toMs(), to);
    QTest::keyClick(view, Qt::Key_Right);
    // Left and right have to cancel out, so the end comes back to where it was before both keys.
    EXPECT_NEAR(double(window.toMs()), double(to), span * 0.01);
}

TEST_F(Trend, TheScrollBarGoesBackThroughTheHistory) {
    auto* span = child<QComboBox>("ComboSpan");
    span->setCurrentIndex(0);  // one minute
    // 600 reads cover almost ten minutes, so a span of one minute leaves the bar plenty of room to
    // move.
    for (int i = 0; i < 600; ++i)
        read(2, 2000);
    window.redraw();
    auto* bar = child<QScrollBar>("scrTime");
    // A view that follows the newest read keeps the bar at its far end; pulling it to 0 shows the
    // oldest read and ends the following.
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    EXPECT_FALSE(window.following());
    EXPECT_EQ(window.fromMs(), window.history().at(0).msecs);
    EXPECT_EQ(window.toMs() - window.fromMs(), 60 * 1000);
    // Newer reads leave the view where it is.
    read(2, 2000);
    window.redraw();
    EXPECT_EQ(window.fromMs(), window.history().at(0).msecs);
}

TEST_F(Trend, ValueAxisFitsWhatIsShownAndAGapIsNeverZero) {
    // Point 1 reads 25.00 to 25.19, then a silent read, then again.
    for (int i = 0; i < 3; ++i)
        read(2, 2500);
    // The lambda, called on the spot, lists all 20 points as missing, so the base of 0 reaches no
    // value.
    read(2, 0, [] {
        std::vector<int> all(20);
        for (int k = 0; k < 20; ++k)
            all[size_t(k)] = k;
        return all;
    }());
    for (int i = 0; i < 3; ++i)
        read(2, 2500);
    // Starts half a second early so the first read lies inside the range and not on its edge.
    window.zoomTo(window.history().at(0).msecs - 500, now);
    auto* axis = qobject_cast<QValueAxis*>(window.chart()->axes(Qt::Vertical).at(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_LE(axis->min(), 25.00);
    EXPECT_GE(axis->max(), 25.19);
    EXPECT_GT(axis->min(), 20.0) << "a gap pulled the axis to zero";
    // Three reads on each side of the silent one make two runs.
    EXPECT_EQ(window.curves().curves()[0].runs.size(), 2u);
}

TEST_F(Trend, TheGapIsLeftBlankOnTheScreen) {
    std::vector<int> all(20);
    for (int k = 0; k < 20; ++k)
        all[size_t(k)] = k;
    for (int i = 0; i < 12; ++i)
        read(2, 2000 + 10 * i, i >= 4 && i < 8 ? all : std::vector<int>{});
    // With a single curve on the chart, no other line can cover the pixels looked for.
    window.showPoints({0});
    // The four silent reads are kept as one gap.
    ASSERT_EQ(window.history().size(), 9);
    window.zoomTo(window.history().at(0).msecs, window.history().at(8).msecs);
    auto* view = child<QChartView>("chartView");
    const QImage image = view->grab().toImage();
    const QRgb color = window.series(0)->pen().color().rgb();
    // Whether the curve's colour lies anywhere in the pixel column of the moment msecs.
    const auto drawnAt = [&](qint64 msecs) {
        // Only x is used from the result; 20.0 just completes the point to be mapped.
        const QPointF at =
            window.chart()->mapToPosition(QPointF(double(msecs), 20.0), window.series(0));
        // The position goes from the chart to the scene and on to the view, whose coordinates the
        // grabbed image is read in.
        const int x = view->mapFromScene(window.chart()->mapToScene(at)).x();
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == color) return true;
        }
        return false;
    };
    const qint64 first = window.history().at(0).msecs;
    EXPECT_TRUE(drawnAt(first + 1500));   // between reads 1 and 2, which came
    EXPECT_FALSE(drawnAt(first + 5500));  // between reads 5 and 6, which did not
    EXPECT_TRUE(drawnAt(first + 9500));
}

TEST_F(Trend, SavesTheChartAsPngAndTheShownDataAsCsv) {
    for (int i = 0; i < 3; ++i)
        read(2, 2000);
    window.showPoints({0});
    window.zoomTo(window.history().at(0).msecs, now);
    QTemporaryDir dir;
    answer = dir.filePath("trend.png");
    window.cmdSavePng_Click();
    // Loading the file again shows that it holds a picture that can be decoded, not just some
    // bytes.
    QImage image(answer);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);

    const QList<QByteArray> lines = saveCsv(dir.filePath("trend.csv"));
    // The header, three reads of point 1, and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 5);
    // The split is at line feeds only, so each line still carries the carriage return of its CR LF
    // end.
    EXPECT_TRUE(lines[1].endsWith(",2,1#,20.00\r"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(asked, (QStringList{"保存图片", "保存数据"}));
}

TEST_F(Trend, SavesTheStationsWholeHistoryWhateverSpanIsShown) {
    for (int i = 0; i < 10; ++i)
        read(i % 2 ? 3 : 2, 2000);
    // The points picked still limit the file, though the time range does not: without this, each
    // read would give 20 lines.
    window.showPoints({0});
    window.zoomTo(now - 2500, now);  // the last two reads on the screen
    QTemporaryDir dir;
    const QList<QByteArray> lines = saveCsv(dir.filePath("trend.csv"));
    // The header, station 2's five reads of point 1, and the piece after the last line end.
    ASSERT_EQ(lines.size(), 7);
    const QString first = QDateTime::fromMSecsSinceEpoch(history.at(0).msecs)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    EXPECT_EQ(lines[1], (first + QStringLiteral(",2,1#,20.00\r")).toUtf8());
}

TEST_F(Trend, ALongSavedPathIsElidedAndTheWindowKeepsItsWidth) {
    read(2, 2000);
    const int width = window.width();
    QTemporaryDir dir;
    // Folder and file name stay near 200 characters each, within the usual limit of 255 for one
    // name, while the whole path passes 400.
    const QString folder = dir.filePath(QString(200, QLatin1Char('f')));
    ASSERT_TRUE(QDir().mkpath(folder));
    answer = QDir(folder).filePath(QString(200, QLatin1Char('n')) + QStringLiteral(".csv"));
    window.cmdSaveCsv_Click();
    ASSERT_TRUE(QFile::exists(answer));
    // Lets a pending layout run first, as a label that widened the window would only show its
    // effect then.
    QApplication::processEvents();
    EXPECT_EQ(window.width(), width);
    const int screen = window.screen()->availableGeometry().width();
    EXPECT_LE(window.width(), screen);
    // The full path must not count towards the least width either, or the window could not be made
    // to fit the screen.
    EXPECT_LT(window.minimumSizeHint().width(), screen);
    auto* saved = child<QLabel>("lblSaved");
    // The label is cut short, so the tool tip is where the whole path can be read.
    EXPECT_EQ(saved->toolTip(), QStringLiteral("已保存：") + answer);
    EXPECT_TRUE(saved->text().contains(QStringLiteral("…"))) << saved->text().toStdString();
}

TEST_F(Trend, AFailedSaveSaysWhereAndWhy) {
    read(2, 2000);
    QTemporaryDir dir;
    answer = dir.filePath("no-such-folder/trend.csv");
    window.cmdSaveCsv_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Warning);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("trend.csv")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("没有保存")));
    EXPECT_FALSE(QFile::exists(answer));

    // No file chosen: nothing written, nothing said.
    answer.clear();
    window.cmdSavePng_Click();
    // Still the one message from the failed save above.
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
