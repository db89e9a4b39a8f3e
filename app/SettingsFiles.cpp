/*
 * Turns small settings files in the program folder into checked integers and writes comm.set back.
 * Both readers take the same path: Fields gathers the raw texts, then Integer converts them one by
 * one, and the first failure ends the read with no value. The reason goes into why where it is
 * set, so a caller may pass null.
 */
#include "SettingsFiles.h"

#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <limits>

namespace SettingsFiles {

namespace {

// Gives the free functions here a tr() with the translation context SettingsFiles, since none of
// them belongs to a QObject.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SettingsFiles)
};

QString FilePath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

/// The first fields of the file, as many as asked, in order as the record syntax reads
/// them: separated by commas or line ends. Lines after the ones that gave them are not
/// read, so a damaged line further down does not matter.
std::optional<QStringList> Fields(const QString& folder, const QString& name, int wanted,
                                  QString* why, QList<int>* lines = nullptr) {
    QString error;
    const std::optional<QString> content = RecordFile::Read(FilePath(folder, name), &error);
    if (!content) {
        if (why) *why = Texts::tr("%1 无法读取：%2").arg(name, error);
        return std::nullopt;
    }
    QStringList fields;
    int lineNumber = 0;
    for (const QString& line : RecordSyntax::Lines(*content)) {
        // Tested between lines only, so a line is taken whole and the result may hold more fields
        // than wanted. It may also hold fewer when the file ends early; Integer then reports the
        // missing one.
        if (fields.size() >= wanted) break;
        // Blank lines are counted too, so that the number in a message matches what an editor
        // shows.
        ++lineNumber;
        if (RecordSyntax::IsBlankLine(line)) continue;
        const std::optional<QStringList> parsed = RecordSyntax::ParseLine(line);
        if (!parsed) {
            if (why) *why = Texts::tr("%1 第 %2 行无法识别。").arg(name).arg(lineNumber);
            return std::nullopt;
        }
        fields << *parsed;
        // Keeps lines parallel to fields: "3", a blank line and "9600" give the line numbers 1 and
        // 3, while "3,9600" gives 1 and 1.
        if (lines) {
            while (lines->size() < fields.size())
                lines->append(lineNumber);
        }
    }
    return fields;
}

// The index counts from 0, the messages from 1. The text is parsed as 64 bits and then held
// against the range of Int, so 40000 for a qint16 (at most 32767) is refused instead of wrapping
// to a negative number.
template <typename Int>
std::optional<Int> Integer(const QStringList& fields, int index, const QString& name,
                           QString* why) {
    if (index >= fields.size()) {
        if (why) *why = Texts::tr("%1 缺少第 %2 项。").arg(name).arg(index + 1);
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = fields[index].toLongLong(&ok);
    if (!ok || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        if (why) {
            *why = Texts::tr("%1 的第 %2 项“%3”不是有效的整数。")
                       .arg(name)
                       .arg(index + 1)
                       .arg(RecordSyntax::Excerpt(fields[index]));
        }
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

}  // namespace

std::optional<CommSettings> ReadComm(const QString& programFolder, QString* why) {
    const QString name = QStringLiteral("comm.set");
    QList<int> lines;
    const std::optional<QStringList> fields = Fields(programFolder, name, 2, why, &lines);
    if (!fields) return std::nullopt;
    const std::optional<qint16> port = Integer<qint16>(*fields, 0, name, why);
    if (!port) return std::nullopt;
    const std::optional<qint32> rate = Integer<qint32>(*fields, 1, name, why);
    if (!rate) return std::nullopt;
    // Entry 1 exists here: the rate was read from field 1, and lines has an entry for each field.
    return CommSettings{*port, *rate, lines.value(1)};
}

std::optional<ModSettings> ReadModSet(const QString& programFolder, QString* why) {
    const QString name = QStringLiteral("ModSet.set");
    const std::optional<QStringList> fields = Fields(programFolder, name, 4, why);
    if (!fields) return std::nullopt;
    ModSettings settings;
    // All four fields must be valid; one bad field discards the whole set, even where the caller
    // wants only defaultStation().
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint16> value = Integer<qint16>(*fields, i, name, why);
        if (!value) return std::nullopt;
        settings.fields[i] = *value;
    }
    return settings;
}

// The rate's line is not stored: it describes a file that was read, not a setting.
bool WriteComm(const QString& programFolder, const CommSettings& settings, QString* why) {
    const QString record = RecordSyntax::Record(
        {QString::number(settings.PortNumber), QString::number(settings.BaudRate)});
    QString error;
    if (!RecordFile::WriteWhole(FilePath(programFolder, QStringLiteral("comm.set")), record, false,
                                &error)) {
        if (why) *why = error;
        return false;
    }
    return true;
}

}  // namespace SettingsFiles
