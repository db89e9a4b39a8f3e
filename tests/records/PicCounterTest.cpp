#include "PicCounter.h"
#include "RecordPage.h"

#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// Counts the paints each watched widget gets.
class PaintCount : public QObject {
public:
    int of(QWidget* widget) const { return counts_.value(widget); }
    void watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    QHash<QObject*, int> counts_;
};

}  // namespace

TEST(PicCounter, IsHiddenAtStartAndReadsLeftToRightAsTheCaptionsSay) {
    RecordPage page;
    page.resize(800, 500);
    page.show();
    PicCounter* box = page.picCounter();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());

    box->show();
    box->placeOverParent();
    const QList<QLabel*> inOrder{box->Label5_0(), box->lblCountIC(), box->Label4_3(),
                                 box->Label21()};
    const QStringList captions{"已处理", "0", "条", "系统正在转换处理..."};
    for (int i = 0; i < inOrder.size(); ++i) {
        EXPECT_EQ(inOrder[i]->text(), captions[i]);
        if (i > 0) {
            EXPECT_LT(inOrder[i - 1]->geometry().right(), inOrder[i]->geometry().left());
        }
    }
    EXPECT_FALSE(box->progressShown());
    // Over the page, inside it.
    EXPECT_TRUE(page.rect().contains(box->geometry()));
}

TEST(PicCounter, ShowsTheProgressBarOnlyWhenAskedAndKeepsInsideThePage) {
    RecordPage page;
    page.resize(800, 500);
    page.show();
    PicCounter* box = page.picCounter();
    box->show();
    box->showProgress(7, 100, QStringLiteral("约 28 秒"));
    EXPECT_TRUE(box->progressShown());
    EXPECT_EQ(box->progressBar()->value(), 7);
    EXPECT_EQ(box->progressBar()->maximum(), 100);
    EXPECT_EQ(box->timeLeftLabel()->text(), QStringLiteral("约 28 秒"));
    EXPECT_TRUE(page.rect().contains(box->geometry()));

    box->hideProgress();
    EXPECT_FALSE(box->progressShown());
}

// A download changes the time left once a second and the bar a few times a second: each is
// painted by itself, in the window's next paint, never with the page beneath.
TEST(PicCounter, ANewTimeLeftOrBarValueRepaintsThePanelAloneAndNotAtOnce) {
    RecordPage page;
    PicCounter* box = page.picCounter();
    PaintCount paints;
    paints.watch(&page);
    paints.watch(box->progressBar());
    paints.watch(box->timeLeftLabel());
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    box->show();
    box->showProgress(1, 300, QStringLiteral("约 10 秒"));
    QTRY_VERIFY(paints.of(box->timeLeftLabel()) > 0);
    QTest::qWait(50);
    const int pageBefore = paints.of(&page);
    const QRect geometry = box->geometry();

    // Texts of other widths, as the seconds count down and the minutes go.
    const QStringList timesLeft{"约 9 秒", "约 1 分 40 秒", "约 1 小时 2 分", "约 45 秒"};
    for (int i = 0; i < timesLeft.size(); ++i) {
        const int barBefore = paints.of(box->progressBar());
        const int labelBefore = paints.of(box->timeLeftLabel());
        box->showProgress(20 + i, 300, timesLeft[i]);
        EXPECT_EQ(paints.of(box->progressBar()), barBefore)
            << "a new value is not painted there and then, where it holds a request up";
        QTRY_VERIFY(paints.of(box->progressBar()) > barBefore);
        QTRY_VERIFY(paints.of(box->timeLeftLabel()) > labelBefore);
        QTest::qWait(20);
        EXPECT_EQ(box->timeLeftLabel()->text(), timesLeft[i]);
        EXPECT_EQ(box->geometry(), geometry) << timesLeft[i].toStdString();
        EXPECT_EQ(paints.of(&page), pageBefore)
            << "the page beneath is not painted for " << timesLeft[i].toStdString();
    }
}

TEST(RecordText, DropsOnlyTheLineBreaksTheBoxPutBeforeEachPiece) {
    RecordPage page;
    page.appendPiece(QStringLiteral(" 5B 26 12"));
    page.appendPiece(QStringLiteral(" 5B 26 13"));
    EXPECT_EQ(page.recordText(), QStringLiteral(" 5B 26 12 5B 26 13"));

    // A break typed inside a field keeps the field apart from its neighbour, as in text that
    // was never shown a record a line.
    page.txtReceive()->setPlainText(QStringLiteral(" 5B 0A\n42 0D"));
    EXPECT_EQ(page.recordText(), QStringLiteral(" 5B 0A\n42 0D"));
}
