/*
 * Checks the two ways Progress reports a job: as separate lines when its second argument is false,
 * and as a bar redrawn in place when it is true. Progress hands its text to a callback, which the
 * tests use to collect everything or, in the note test, to keep only the latest drawing.
 */
#include "Progress.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Forty steps give a line at 1 and then at every fourth step, 4 to 40: 1 + 10 = 11. Finishing adds
// none.
TEST(ProgressLines, AboutOneLineATenthOfTheWayAndTheLastOne) {
    QStringList lines;
    Progress progress([&](const QString& text) { lines << text; }, false, QStringLiteral("下载"));
    for (int done = 1; done <= 40; ++done)
        progress.update(done, 40);
    progress.finish();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), QStringLiteral("下载 1/40\n"));
    EXPECT_EQ(lines[1], QStringLiteral("下载 4/40\n"));
    EXPECT_EQ(lines.last(), QStringLiteral("下载 40/40\n"));
}

TEST(ProgressLines, AShortJobGetsALineForEveryStep) {
    QStringList lines;
    Progress progress([&](const QString& text) { lines << text; }, false, QStringLiteral("下载"));
    for (int done = 1; done <= 3; ++done)
        progress.update(done, 3);
    EXPECT_EQ(lines, QStringList({"下载 1/3\n", "下载 2/3\n", "下载 3/3\n"}));
}

TEST(ProgressBar, IsRedrawnInPlaceAndEndsItsLineWhenFinished) {
    QString screen;
    Progress progress([&](const QString& text) { screen += text; }, true, QStringLiteral("下载"));
    progress.update(20, 40);
    // The bar has 30 cells, so 20 of 40 fills 15.
    EXPECT_EQ(screen, QStringLiteral("\r下载 [") + QString(15, QLatin1Char('#')) +
                          QString(15, QLatin1Char('.')) + QStringLiteral("] 20/40"));
    progress.update(40, 40);
    progress.finish();
    EXPECT_TRUE(screen.endsWith(QStringLiteral("] 40/40\n"))) << screen.toStdString();
    EXPECT_EQ(screen.count(QLatin1Char('\n')), 1);
}

TEST(ProgressBar, ShowsItsNoteAndBlanksWhatALongerOneLeft) {
    QString screen;
    Progress progress([&](const QString& text) { screen = text; }, true, QStringLiteral("下载"));
    const QString bar = QStringLiteral("\r下载 [") + QString(15, QLatin1Char('#')) +
                        QString(15, QLatin1Char('.')) + QStringLiteral("] 20/40 ");
    progress.update(20, 40, QStringLiteral("剩余 约 1 分 5 秒"));
    EXPECT_EQ(screen, bar + QStringLiteral("剩余 约 1 分 5 秒"));
    // Four columns shorter: 分 and 秒 take two each.
    progress.update(20, 40, QStringLiteral("剩余 约 59 秒"));
    EXPECT_EQ(screen, bar + QStringLiteral("剩余 约 59 秒    "));
    progress.update(20, 40, QStringLiteral("剩余 约 58 秒"));
    // No blanks this time: the note before was equally wide, and the padding added to it does not
    // count.
    EXPECT_EQ(screen, bar + QStringLiteral("剩余 约 58 秒"));
}

// A total of zero draws nothing, so finishing must not leave a stray line end.
TEST(ProgressBar, NothingToFinishWhenNothingWasDrawn) {
    QString screen;
    Progress progress([&](const QString& text) { screen += text; }, true, QStringLiteral("下载"));
    progress.update(0, 0);
    progress.finish();
    EXPECT_TRUE(screen.isEmpty());
}

}  // namespace
