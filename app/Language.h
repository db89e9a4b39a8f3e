#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The language the programs speak on screen, in the terminal and in the log. Chinese is the
/// recorder's own and the texts of the program as written; English is a translation of them.
/// Files the programs write are the same in either.
enum class Language { Chinese, English };

namespace Languages {

/// "zh" or "en", as --lang and language.set spell them; nothing for any other word.
std::optional<Language> FromCode(const QString& code);
QString Code(Language language);

/// What the environment names, in the order gettext reads it: the first of the list in
/// LANGUAGE that is English or Chinese, else the first of LC_ALL, LC_MESSAGES and LANG that is
/// set. Nothing when it names neither.
std::optional<Language> FromEnvironment();

/// language.set in the program folder, the choice made in the window; nothing when there is
/// none or it cannot be read.
std::optional<Language> ReadSaved(const QString& programFolder);
/// Replaces language.set whole. False, with why in words, when it cannot be written.
bool WriteSaved(const QString& programFolder, Language language, QString* why);

/// "--lang CODE" or "--lang=CODE" taken out of the arguments (before a "--" that ends the
/// options), so that the program's own parse never sees it. The code as given, empty when
/// the option was not given; with why set, and the arguments left as they were, when the
/// option lacks its value or the value is neither "en" nor "zh".
QString TakeOption(int& argc, char** argv, QString* why);

/// The one rule for every program: the option, else the choice saved in the program folder,
/// else the environment, else Chinese.
Language Decide(const QString& option, const QString& programFolder);

/// Loads the translation of the language into the running application: for English the program's
/// own (from the first of folders that has it, by default TranslationFolders of the executable's
/// folder) and Qt's for its standard buttons and dialogs, where installed; nothing for Chinese.
/// A translation loaded before is taken out first. False, with why in words, when the
/// program's own translation was not found: the texts stay Chinese then.
bool Install(Language language, QString* why = nullptr, QStringList folders = {});

/// The language that Install put in place; Chinese before.
Language Current();

/// Where the program's own translation files are looked for, first found first: beside the
/// executable (a build tree), then the package's data folder seen from it (installed).
QStringList TranslationFolders(const QString& executableFolder);

}  // namespace Languages
