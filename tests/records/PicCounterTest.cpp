#include "PicCounter.h"
#include "RecordPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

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
