/*
 * Turns a parse into the bytes of the text export, with the name check and start folder for saving
 * it.
 */
#include "TextExport.h"

#include <QDir>

bool IsTextExportName(const QString& path) {
    return path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

QString TextExportFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("txt"));
}

QByteArray TextExportFile(const RecordParse& parse) {
    QByteArray file;
    for (const ParsedRecord& record : parse.records) {
        // Numbers are not closed up: a skipped record leaves a gap.
        if (!record.isRecord || !record.complete) continue;
        file += '"';
        file += record.line.toUtf8();
        file += '@';
        file += QByteArray::number(record.number);
        file += "\"\r\n";
    }
    return file;
}
