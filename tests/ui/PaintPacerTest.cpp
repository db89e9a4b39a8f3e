#include "PaintPacer.h"

#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

/// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

/// A window with a label, paced at an interval far longer than the steps between its checks
/// take even on a loaded machine, so that "held back" cannot be a slow run's accident.
class Paced : public ::testing::Test {
protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(label);
        window.resize(200, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(count.paints > 0);
    }

    // The paints that are due now, without giving a timer its turn.
    static void paintWhatIsDue() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents();
    }

    static constexpr int kIntervalMs = 1500;
    bool pacing = true;
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("0"));
    PaintPacer pacer{&window, kIntervalMs, [this] { return pacing; }};
    PaintCount count{label};
};

TEST_F(Paced, HoldsChangesBackUntilTheIntervalIsOverAndPaintsThemTogether) {
    // The first paint after the quiet spell goes at once; everything after it waits.
    QTest::qWait(kIntervalMs + 100);
    const int before = count.paints;
    label->setText(QStringLiteral("1"));
    paintWhatIsDue();
    ASSERT_EQ(count.paints, before + 1) << "a change after a quiet spell is painted at once";
    label->setText(QStringLiteral("2"));
    paintWhatIsDue();
    label->setText(QStringLiteral("3"));
    label->repaint();  // a synchronous repaint waits too
    paintWhatIsDue();
    EXPECT_EQ(count.paints, before + 1) << "held back within the interval";
    QTRY_COMPARE_WITH_TIMEOUT(count.paints, before + 2, 4 * kIntervalMs);
    QTest::qWait(100);
    EXPECT_EQ(count.paints, before + 2) << "the held changes are painted once, together";
    EXPECT_EQ(label->text(), QStringLiteral("3"));
}

TEST_F(Paced, PaintsAtOnceWhilePacingDoesNotHold) {
    pacing = false;
    const int before = count.paints;
    for (int i = 1; i <= 3; ++i) {
        label->setText(QString::number(i));
        paintWhatIsDue();
        EXPECT_EQ(count.paints, before + i) << "change " << i;
    }
}

}  // namespace
