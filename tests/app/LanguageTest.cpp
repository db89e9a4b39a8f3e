/*
 * Checks how the language is chosen from a command-line option, a saved file and the locale
 * variables, and how the English translation is put in and taken out. The option and environment
 * cases are tables run through parameterized tests, while the order between the sources, the file
 * and the translator have tests of their own. Environment variables and the installed language
 * belong to the whole process, so Environment and InLanguage change them for one scope only. A
 * test that left either changed would alter the outcome of those after it.
 */
#include "InLanguage.h"
#include "Language.h"
#include "TempProgramFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

using Variables = std::map<std::string, std::string>;

// The locale variables as a test sets them, and as they were again afterwards.
class Environment {
public:
    // All four variables are saved and cleared before the given ones are set, so the locale of the
    // machine running the tests cannot decide a case. Only names in kNames are put back, so values
    // must keep to these.
    explicit Environment(const Variables& values) {
        for (const char* name : kNames) {
            // An unset variable gives a null array and one set to nothing an empty, non-null one;
            // the destructor relies on the difference.
            saved_[name] = qgetenv(name);
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    // A variable that was unset is removed again, not left behind as an empty one.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) {
                qunsetenv(name.c_str());
            } else {
                qputenv(name.c_str(), value);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, QByteArray> saved_;
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits. An expected nullopt means that the variables name neither language.
struct EnvironmentCase {
    const char* name;
    Variables values;
    std::optional<Language> expected;
};

class LanguageFromEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironment, IsTheFirstNamedLanguageInGettextsOrder) {
    const Environment environment(GetParam().values);
    EXPECT_EQ(Languages::FromEnvironment(), GetParam().expected);
}

// The cases fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. With LANGUAGE=de:en_GB:zh, de is
// passed over and en_GB gives English, although LANG says Chinese. With de:fr nothing in the list
// fits, and LANG decides. Region, encoding and modifier make no difference: zh_TW and zh_CN both
// give Chinese, en_IE@euro gives English.
INSTANTIATE_TEST_SUITE_P(
    Variables, LanguageFromEnvironment,
    ::testing::Values(
        EnvironmentCase{"Nothing", {}, std::nullopt},
        EnvironmentCase{"LangEnglish", {{"LANG", "en_GB.UTF-8"}}, Language::English},
        EnvironmentCase{"LangChinese", {{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        EnvironmentCase{"LangC", {{"LANG", "C.UTF-8"}}, std::nullopt},
        EnvironmentCase{"LangGerman", {{"LANG", "de_DE.UTF-8"}}, std::nullopt},
        EnvironmentCase{"MessagesBeforeLang",
                        {{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
                        Language::English},
        EnvironmentCase{"AllBeforeMessages",
                        {{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}},
                        Language::Chinese},
        // The first of the list that the program speaks; German it does not.
        EnvironmentCase{"LanguageList",
                        {{"LANGUAGE", "de:en_GB:zh"}, {"LANG", "zh_CN.UTF-8"}},
                        Language::English},
        EnvironmentCase{
            "LanguageOfNeither", {{"LANGUAGE", "de:fr"}, {"LANG", "en_US"}}, Language::English},
        EnvironmentCase{"EnglishWithModifier", {{"LC_ALL", "en_IE@euro"}}, Language::English},
        EnvironmentCase{"EmptyIsUnset",
                        {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US"}},
                        Language::English}),
    [](const auto& info) { return std::string(info.param.name); });

// argv as main gets it, and what is left of it.
struct Arguments {
    // The pointers lead into the strings of texts, so they are taken only after the vector has its
    // final place and size. The closing null stands where main's argv has it, at argv[argc].
    explicit Arguments(std::vector<std::string> given) : texts(std::move(given)) {
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        count = int(texts.size());
    }
    // Reads only the first count pointers and checks that the null has moved along: when "--lang
    // en" is taken out of four arguments, count is 2 and pointers[2] must be null.
    std::vector<std::string> left() const {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.emplace_back(pointers[std::size_t(i)]);
        EXPECT_EQ(pointers[std::size_t(count)], nullptr);
        return out;
    }
    // Owns the characters that pointers refers to; it must not be changed once they are taken, and
    // a copied Arguments would still point into the first one.
    std::vector<std::string> texts;
    std::vector<char*> pointers;
    int count = 0;
};

// An empty code stands for two outcomes, no option given and option refused; refused tells them
// apart. In the refused cases left equals given.
struct OptionCase {
    const char* name;
    std::vector<std::string> given;
    const char* code;  // what TakeOption gives
    bool refused;
    std::vector<std::string> left;
};

class LanguageOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(LanguageOption, IsTakenOutOfTheArgumentsOrRefusedLeavingThemAsTheyWere) {
    Arguments arguments(GetParam().given);
    QString why;
    // Count and pointers are both changed in place, which is what left() reads afterwards.
    const QString code = Languages::TakeOption(arguments.count, arguments.pointers.data(), &why);
    EXPECT_EQ(code, QString::fromUtf8(GetParam().code));
    EXPECT_EQ(!why.isEmpty(), GetParam().refused) << why.toStdString();
    EXPECT_EQ(arguments.left(), GetParam().left);
}

// The separate form removes two arguments, the form with an equals sign one. After "--" the option
// is an ordinary argument: it stays where it is and is not refused.
INSTANTIATE_TEST_SUITE_P(
    Options, LanguageOption,
    ::testing::Values(
        OptionCase{"None", {"p", "read", "--count", "3"}, "", false, {"p", "read", "--count", "3"}},
        OptionCase{"First", {"p", "--lang", "en", "read"}, "en", false, {"p", "read"}},
        OptionCase{"AfterTheCommand",
                   {"p", "read", "--lang", "zh", "-x"},
                   "zh",
                   false,
                   {"p", "read", "-x"}},
        OptionCase{"WithEquals", {"p", "--lang=en", "--help"}, "en", false, {"p", "--help"}},
        OptionCase{"Last", {"p", "--lang", "en"}, "en", false, {"p"}},
        OptionCase{"NoValue", {"p", "read", "--lang"}, "", true, {"p", "read", "--lang"}},
        OptionCase{"UnknownValue", {"p", "--lang", "fr"}, "", true, {"p", "--lang", "fr"}},
        OptionCase{"EmptyEquals", {"p", "--lang="}, "", true, {"p", "--lang="}},
        OptionCase{"AfterTheEndOfOptions",
                   {"p", "--", "--lang", "en"},
                   "",
                   false,
                   {"p", "--", "--lang", "en"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageDecision, TheOptionBeforeTheSavedChoiceBeforeTheEnvironmentBeforeChinese) {
    // Each step adds a stronger source that disagrees with the one before: LANG says English, the
    // saved file Chinese, the option English again.
    const Environment english(Variables{{"LANG", "en_US.UTF-8"}});
    TempProgramFolder folder;
    EXPECT_EQ(Languages::Decide(QString(), folder.path()), Language::English);
    ASSERT_TRUE(Languages::WriteSaved(folder.path(), Language::Chinese, nullptr));
    EXPECT_EQ(Languages::Decide(QString(), folder.path()), Language::Chinese);
    EXPECT_EQ(Languages::Decide(QStringLiteral("en"), folder.path()), Language::English);

    // Hides the English environment for the last check. It is destroyed first and puts en_US back,
    // then the outer one restores the real values.
    const Environment none(Variables{});
    // The temporary folder lives until Decide has returned and holds no saved choice, so only the
    // default is left.
    EXPECT_EQ(Languages::Decide(QString(), TempProgramFolder().path()), Language::Chinese);
}

// The file holds one record of the tree's syntax; anything else is no choice, never a crash.
TEST(LanguageFile, IsOneQuotedCodeAndADamagedOneIsNoChoice) {
    TempProgramFolder folder;
    ASSERT_TRUE(Languages::WriteSaved(folder.path(), Language::English, nullptr));
    EXPECT_EQ(folder.read(QStringLiteral("language.set")), QByteArray("\"en\"\r\n"));
    EXPECT_EQ(Languages::ReadSaved(folder.path()), Language::English);

    // In turn: an unknown code, a quote never closed, an empty file, bytes that are not UTF-8, and
    // two fields instead of one.
    for (const QByteArray& damaged :
         {QByteArray("\"fr\"\r\n"), QByteArray("\"en\r\n"), QByteArray(""), QByteArray("\xff\xfe"),
          QByteArray("en,zh")}) {
        folder.write(QStringLiteral("language.set"), damaged);
        EXPECT_EQ(Languages::ReadSaved(folder.path()), std::nullopt) << damaged.toStdString();
    }
    // The reader is more lenient than the writer: the blank first line, the surrounding spaces and
    // the missing quotes do no harm.
    folder.write(QStringLiteral("language.set"), "\r\n  zh  \r\n");
    EXPECT_EQ(Languages::ReadSaved(folder.path()), Language::Chinese);
}

TEST(LanguageFile, AFolderThatCannotBeWrittenSaysWhy) {
    QString why;
    // The kernel lets nobody make folders in /proc, so this fails for root as well.
    EXPECT_FALSE(
        Languages::WriteSaved(QStringLiteral("/proc/no-such-folder"), Language::English, &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(LanguageInstall, EnglishTranslatesUntilChineseTakesItOutAgain) {
    // The source texts are Chinese themselves, so without a translator translate() returns its
    // argument unchanged.
    const char* source = "打开端口";
    EXPECT_EQ(QCoreApplication::translate("PortPanel", source), QString::fromUtf8(source));
    {
        const InLanguage english(Language::English);
        ASSERT_TRUE(english.ok()) << english.why().toStdString();
        EXPECT_EQ(Languages::Current(), Language::English);
        EXPECT_EQ(QCoreApplication::translate("PortPanel", source), QStringLiteral("Open port"));
    }
    // The end of the block destroyed the InLanguage object, and with that Chinese is current
    // again.
    EXPECT_EQ(Languages::Current(), Language::Chinese);
    EXPECT_EQ(QCoreApplication::translate("PortPanel", source), QString::fromUtf8(source));
}

TEST(LanguageInstall, AMissingTranslationSaysWhereItWasLookedForAndStaysChinese) {
    QString why;
    // The folder list given here is a single empty folder, so a translation built elsewhere cannot
    // make this succeed.
    EXPECT_FALSE(Languages::Install(Language::English, &why, {TempProgramFolder().path()}));
    EXPECT_TRUE(why.contains(QStringLiteral("recorder-companion_en.qm"))) << why.toStdString();
    EXPECT_EQ(Languages::Current(), Language::Chinese);
}

}  // namespace
