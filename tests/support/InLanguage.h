#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

/// The program's translation of a language in place for a test, Chinese again afterwards.
class InLanguage {
public:
    explicit InLanguage(Language language);
    ~InLanguage();
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    /// False, with why(), when the translation was not found in the build.
    bool ok() const { return ok_; }
    const QString& why() const { return why_; }

    /// The folder the build compiles the translations into.
    static QString TranslationsFolder();
    /// The English translation file of the tree.
    static QString EnglishFile();
    /// A text as a window shows it in the language: the source itself in Chinese; in English
    /// its translations in any context of the English file, or the source when it has none
    /// (a text not marked for translation).
    static QStringList ShownAs(Language language, const QString& source);

private:
    bool ok_ = false;
    QString why_;
};

/// "中文" and "English", for test names.
inline std::string LanguageName(Language language) {
    return language == Language::English ? "English" : "Chinese";
}
