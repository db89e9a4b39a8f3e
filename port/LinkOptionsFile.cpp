/*
 * Keeps one on/off option as a single record in a text file, where a failed read or an empty file
 * counts as off.
 */
#include "LinkOptionsFile.h"

#include "RecordSyntax.h"

#include <QDir>

namespace LinkOptionsFile {

namespace {

QString FilePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("replyend.set"));
}

}  // namespace

bool ReadEndOnWholeReply(const QString& programFolder) {
    const std::optional<QString> content = RecordFile::Read(FilePath(programFolder), nullptr);
    if (!content) return false;
    const QStringList lines = RecordSyntax::Lines(*content);
    if (lines.isEmpty()) return false;
    const std::optional<QStringList> fields = RecordSyntax::ParseLine(lines.first());
    // Only the first field of the first line decides; later fields and lines are ignored.
    return fields && !fields->isEmpty() && fields->first() == QLatin1String("1");
}

bool WriteEndOnWholeReply(const QString& programFolder, bool on, QString* why) {
    QString error;
    if (!RecordFile::WriteWhole(
            FilePath(programFolder),
            RecordSyntax::Record({on ? QStringLiteral("1") : QStringLiteral("0")}), false,
            &error)) {
        // why may be null; then only the returned false tells of the failure.
        if (why) *why = error;
        return false;
    }
    return true;
}

}  // namespace LinkOptionsFile
