/*
 * Settles which language the program speaks, keeps that choice in a file of the program folder and
 * loads the matching Qt translators. Decide asks the option, then the saved file, then the
 * environment, and falls back to Chinese. Its option is the text TakeOption returned, so the
 * command line is read first and Install comes last. The language in force and its translators are
 * state of this file, changed by Install alone and without a lock.
 */
#include "Language.h"

#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>
#include <memory>
#include <vector>

namespace Languages {

namespace {

const QLatin1String kFileName("language.set");

Language installed = Language::Chinese;
// Qt does not take ownership of an installed translator, so these must live as long as they are in
// use.
std::vector<std::unique_ptr<QTranslator>> translators;

QString FilePath(const QString& folder) {
    return QDir(folder).filePath(kFileName);
}

// "en", "en_GB.UTF-8", "zh_CN": the language part of a locale name.
std::optional<Language> FromLocaleName(const QString& name) {
    // "en_GB.UTF-8" is cut at "_" to "en", "zh.UTF-8" at the point to "zh". A name such as "C" is
    // no known code and gives nothing.
    const QString language = name.section(QLatin1Char('_'), 0, 0)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .section(QLatin1Char('@'), 0, 0);
    return FromCode(language.toLower());
}

QString Environment(const char* name) {
    return qEnvironmentVariable(name).trimmed();
}

}  // namespace

// Matches exactly, so "EN" is refused when given as an option; locale names are put in lower case
// before they get here.
std::optional<Language> FromCode(const QString& code) {
    if (code == QLatin1String("zh")) return Language::Chinese;
    if (code == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

QString Code(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

std::optional<Language> FromEnvironment() {
    // LANGUAGE is a list by preference, and entries in unknown languages are passed over:
    // "fr:en_GB:zh" gives English.
    for (const QString& entry :
         Environment("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (const std::optional<Language> language = FromLocaleName(entry)) return language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = Environment(name);
        // The first variable that is set decides, even for a language not known here: LC_ALL=fr_FR
        // gives nothing, whatever LANG says.
        if (!value.isEmpty()) return FromLocaleName(value);
    }
    return std::nullopt;
}

std::optional<Language> ReadSaved(const QString& programFolder) {
    if (programFolder.isEmpty()) return std::nullopt;
    const std::optional<QString> content = RecordFile::Read(FilePath(programFolder), nullptr);
    if (!content) return std::nullopt;
    for (const QString& line : RecordSyntax::Lines(*content)) {
        // The first line that is not blank decides; it must hold exactly one field, and lines
        // after it are not read.
        if (RecordSyntax::IsBlankLine(line)) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
        if (!fields || fields->size() != 1) return std::nullopt;
        return FromCode(fields->first());
    }
    return std::nullopt;
}

bool WriteSaved(const QString& programFolder, Language language, QString* why) {
    QString error;
    if (!RecordFile::WriteWhole(FilePath(programFolder),
                                RecordSyntax::Record({RecordSyntax::Quoted(Code(language))}), false,
                                &error)) {
        if (why) *why = error;
        return false;
    }
    return true;
}

// An empty result has two meanings: no option was given, and why is untouched, or the option was
// refused, and why says so. Only the first --lang is taken out of argv.
QString TakeOption(int& argc, char** argv, QString* why) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // What follows "--" is not an option and stays as it is.
        if (std::strcmp(argument, "--") == 0) break;
        QString code;
        int taken = 0;
        if (std::strcmp(argument, "--lang") == 0) {
            if (i + 1 >= argc) {
                if (why) *why = QStringLiteral("--lang needs en or zh");
                return {};
            }
            code = QString::fromLocal8Bit(argv[i + 1]);
            taken = 2;
        } else if (std::strncmp(argument, "--lang=", 7) == 0) {
            code = QString::fromLocal8Bit(argument + 7);
            taken = 1;
        } else {
            continue;
        }
        if (!FromCode(code)) {
            if (why) *why = QStringLiteral("--lang \"%1\": en or zh").arg(code);
            return {};
        }
        // The bound includes argv[argc], so the closing null moves along. With argc 4, i 1 and two
        // taken, argv[3] goes to 1 and the null from 4 to 2, and argc becomes 2.
        for (int k = i; k + taken <= argc; ++k)
            argv[k] = argv[k + taken];
        argc -= taken;
        return code;
    }
    return {};
}

Language Decide(const QString& option, const QString& programFolder) {
    if (const std::optional<Language> given = FromCode(option)) return *given;
    if (const std::optional<Language> saved = ReadSaved(programFolder)) return *saved;
    return FromEnvironment().value_or(Language::Chinese);
}

// The order counts: Install takes the first folder from which the file loads.
QStringList TranslationFolders(const QString& executableFolder) {
    const QDir folder(executableFolder);
    return {folder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(folder.filePath(QStringLiteral(COMPANION_TRANSLATIONS_FROM_BINDIR)))};
}

bool Install(Language language, QString* why, QStringList folders) {
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
    // Set back before anything can fail: after a failed load no translator is installed, and
    // Current() agrees with that.
    installed = Language::Chinese;
    // The texts in the code are Chinese already and need no translator.
    if (language == Language::Chinese) return true;

    const QString name = QStringLiteral("recorder-companion_") + Code(language);
    auto own = std::make_unique<QTranslator>();
    if (folders.isEmpty()) folders = TranslationFolders(QCoreApplication::applicationDirPath());
    bool found = false;
    for (const QString& folder : folders) {
        if (own->load(name, folder)) {
            found = true;
            break;
        }
    }
    if (!found) {
        if (why) {
            *why = QStringLiteral("%1.qm not found in %2")
                       .arg(name, QDir::toNativeSeparators(folders.join(QStringLiteral(", "))));
        }
        return false;
    }
    QCoreApplication::installTranslator(own.get());
    translators.push_back(std::move(own));
    // Qt's own words for its standard buttons and dialogs; without them Qt speaks English
    // anyway.
    auto qt = std::make_unique<QTranslator>();
    // Failing to load these is no error: the program's own translation is in place, and the
    // language still counts as installed.
    if (qt->load(QStringLiteral("qtbase_") + Code(language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        translators.push_back(std::move(qt));
    }
    installed = language;
    return true;
}

Language Current() {
    return installed;
}

}  // namespace Languages
