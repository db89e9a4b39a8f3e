#include "TrafficLinesView.h"
#include "TrafficTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The heights of the regions the list was asked to draw, while it is watched.
class PaintedRows : public QObject {
public:
    explicit PaintedRows(QWidget* viewport) { viewport->installEventFilter(this); }
    std::vector<int> heights;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            heights.push_back(static_cast<QPaintEvent*>(event)->rect().height());
        return false;
    }
};

// What the window holds on the screen: its pixels as drawn piece by piece, not a new drawing.
QImage OnScreen(QWidget* widget) {
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same rows drawn whole, at once.
QImage DrawnWhole(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lines told apart by their bytes: line n sends the two bytes of n.
class LinesInView : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(360, 10 * rowHeight() + 2 * view.frameWidth());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void add(int count, bool refresh = true) {
        for (int i = 0; i < count; ++i, ++next) {
            QByteArray bytes;
            bytes.append(char(next >> 8)).append(char(next & 0xff));
            lines.push(QDateTime(QDate(2026, 12, 31), QTime(8, 0)), TrafficLine::Direction::Sent,
                       bytes, std::nullopt, QByteArray());
        }
        if (refresh) view.refresh();
    }

    int rowHeight() const { return view.fontMetrics().lineSpacing(); }
    // The number of the line drawn in the first row.
    int firstShown() const {
        const QByteArray bytes = lines[view.firstVisibleLine()].bytes;
        return (quint8(bytes[0]) << 8) | quint8(bytes[1]);
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                          QPoint(20, row * rowHeight() + rowHeight() / 2));
    }
    QString textOf(int first, int last) const {
        QStringList texts;
        for (int i = first; i <= last; ++i)
            texts.append(TrafficLineText(lines[std::size_t(i)]));
        return texts.join(QLatin1Char('\n'));
    }

    TrafficLines lines{200};
    TrafficLinesView view{lines};
    int next = 0;
};

TEST_F(LinesInView, FollowsTheNewestAtTheBottomAndHoldsStillWhenScrolledUp) {
    add(100);
    QScrollBar* vertical = view.verticalScrollBar();
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_GT(vertical->maximum(), 0);
    add(10);
    EXPECT_EQ(vertical->value(), vertical->maximum()) << "at the bottom the list follows";

    vertical->setValue(90);
    const int shown = firstShown();
    // 150 more: the ring of 200 drops the oldest 60, and the rows in sight keep their lines.
    add(150);
    EXPECT_EQ(view.lineCount(), 200u);
    EXPECT_EQ(firstShown(), shown);
    EXPECT_LT(vertical->value(), vertical->maximum());

    // Once the line in sight itself has gone, the list shows the oldest kept.
    add(200);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(firstShown(), next - 200);
}

TEST_F(LinesInView, DrawsOnlyTheRowsThatCameAndShowsWhatADrawingOfTheWholeShows) {
    add(30);
    QApplication::processEvents();
    PaintedRows painted(view.viewport());
    QScrollBar* vertical = view.verticalScrollBar();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a line at the bottom", [&] { add(1); }},
        {"three lines", [&] { add(3); }},
        {"scrolled up five rows", [&] { vertical->setValue(vertical->value() - 5); }},
        {"lines while scrolled up", [&] { add(4); }},
        // The ring of 200 drops the oldest: the rows in sight hold still.
        {"older lines dropping while scrolled up", [&] { add(180); }},
        {"a row chosen", [&] { clickRow(3); }},
        {"back at the bottom", [&] { vertical->setValue(vertical->maximum()); }},
        {"more lines than the rows in sight", [&] { add(25); }},
        {"a line after them", [&] { add(1); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        painted.heights.clear();
        step();
        QApplication::processEvents();
        EXPECT_EQ(OnScreen(view.viewport()), DrawnWhole(view.viewport()));
    }
    // A line that comes while the list follows the newest costs a row or two, not the list.
    painted.heights.clear();
    add(1);
    QApplication::processEvents();
    ASSERT_FALSE(painted.heights.empty());
    EXPECT_LE(*std::max_element(painted.heights.begin(), painted.heights.end()), 2 * rowHeight());
}

TEST_F(LinesInView, CopiesTheChosenRowsWhichStayWithTheirLinesAsOlderOnesDrop) {
    add(200);
    QScrollBar* vertical = view.verticalScrollBar();
    vertical->setValue(50);
    clickRow(2);
    clickRow(4, Qt::ShiftModifier);
    const QString chosen = textOf(52, 54);
    EXPECT_EQ(view.selectedText(), chosen);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), chosen);

    add(20, false);  // the oldest 20 drop off; the chosen lines are now 32 to 34
    EXPECT_EQ(view.selectedText(), chosen) << "before the list is redrawn";
    view.refresh();
    EXPECT_EQ(view.selectedText(), chosen);
    EXPECT_EQ(textOf(32, 34), chosen);

    // Shift and the arrow keys extend the choice by one line.
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), textOf(32, 35));

    view.selectAll();
    EXPECT_EQ(view.selectedText(), view.toPlainText());
    EXPECT_EQ(view.toPlainText().count(QLatin1Char('\n')), 199);

    lines.clear();
    view.linesCleared();
    EXPECT_TRUE(view.selectedText().isEmpty());
    EXPECT_TRUE(view.toPlainText().isEmpty());
    clickRow(0);  // nothing to choose: no crash, nothing chosen
    EXPECT_TRUE(view.selectedText().isEmpty());
}

}  // namespace
