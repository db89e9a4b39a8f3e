// The language choice beside the page tabs: the language of the run shown, a choice kept in
// language.set for the next start, and a folder that cannot take it named.
#include "LanguageChoice.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

namespace {

void Choose(LanguageChoice& choice, int position) {
    choice.ComboLanguage()->setCurrentIndex(position);
    emit choice.ComboLanguage()->activated(position);
}

TEST(LanguageChoice, ShowsTheLanguageOfTheRunAndKeepsAChoiceForTheNextStart) {
    TempProgramFolder folder;
    RecordingMessages messages;
    LanguageChoice choice(folder.path(), Language::Chinese, messages);
    EXPECT_EQ(choice.ComboLanguage()->currentText(), QStringLiteral("中文"));
    EXPECT_FALSE(folder.exists(QStringLiteral("language.set")));

    Choose(choice, 1);
    EXPECT_EQ(folder.read(QStringLiteral("language.set")), QByteArray("\"en\"\r\n"));
    EXPECT_EQ(Languages::Decide(QString(), folder.path()), Language::English);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Information);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("English")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("下次启动")));

    Choose(choice, 0);
    EXPECT_EQ(Languages::ReadSaved(folder.path()), Language::Chinese);

    LanguageChoice english(folder.path(), Language::English, messages);
    EXPECT_EQ(english.ComboLanguage()->currentText(), QStringLiteral("English"));
}

TEST(LanguageChoice, AFolderThatCannotTakeTheChoiceIsNamedAndNothingElseChanges) {
    TempProgramFolder folder;
    // A folder where language.set should be: the file cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("language.set")));
    RecordingMessages messages;
    LanguageChoice choice(folder.path(), Language::Chinese, messages);
    Choose(choice, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Critical);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("language.set")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(Languages::ReadSaved(folder.path()), std::nullopt);
}

}  // namespace
