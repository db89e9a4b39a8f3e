/*
 * Puts a translation in place for the life of an object and tells a test which texts to expect on
 * screen. The expected texts come straight from the English translation file, which is parsed on
 * first use and kept for the whole process. If that file cannot be opened the table stays empty,
 * and ShownAs() falls back to the source text.
 */
#include "InLanguage.h"

#include <QRegularExpression>

#include <QFile>
#include <QMultiHash>
#include <QXmlStreamReader>

namespace {

// Source text to its translations, read once from the English file.
const QMultiHash<QString, QString>& EnglishTranslations() {
    static const QMultiHash<QString, QString> translations = [] {
        QMultiHash<QString, QString> read;
        QFile file(InLanguage::EnglishFile());
        if (!file.open(QIODevice::ReadOnly)) return read;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                // One source may occur in several contexts with different translations, so they
                // are all kept under it; an empty one would otherwise count as a valid caption.
                if (!translation.isEmpty()) read.insert(source, translation);
            }
        }
        return read;
    }();
    return translations;
}

}  // namespace

InLanguage::InLanguage(Language language) {
    ok_ = Languages::Install(language, &why_, {TranslationsFolder()});
}

InLanguage::~InLanguage() {
    // Goes to Chinese whatever was in place before, so an inner object of two nested ones also
    // ends the outer one's language.
    Languages::Install(Language::Chinese);
}

QString InLanguage::TranslationsFolder() {
    return QStringLiteral(COMPANION_TRANSLATIONS_DIR);
}

QString InLanguage::EnglishFile() {
    return QStringLiteral(COMPANION_ENGLISH_TS);
}

QStringList InLanguage::ShownAs(Language language, const QString& source) {
    if (language == Language::Chinese) return {source};
    const QStringList translations = EnglishTranslations().values(source);
    if (!translations.isEmpty()) return translations;
    // A caption with a number in it ("报警 0") is a text with %1 filled in.
    static const QRegularExpression number(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = number.match(source);
    if (match.hasMatch()) {
        // Only the first number is replaced: "报警 12" is looked up as "报警 %1", and a translation
        // "Alarm %1" would come back as "Alarm 12".
        QString pattern = source;
        pattern.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("%1"));
        QStringList filled;
        for (const QString& translation : EnglishTranslations().values(pattern))
            filled << translation.arg(match.captured());
        if (!filled.isEmpty()) return filled;
    }
    return {source};
}
