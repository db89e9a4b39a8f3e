/*
 * Reads the optional install.set line by line into settings, of which only the initial password is
 * known. A missing file gives the defaults without a problem, while an unreadable file or line is
 * noted and reading never fails as a whole.
 */
#include "InstallSettings.h"

#include "RecordSyntax.h"

#include <QDir>
#include <QFileInfo>

InstallSettings InstallSettings::Read(const QString& programFolder, QStringList* problems) {
    InstallSettings settings;
    const QString path = QDir(programFolder).filePath(QStringLiteral("install.set"));
    if (!QFileInfo::exists(path)) return settings;
    QString error;
    const std::optional<QString> content = RecordFile::Read(path, &error);
    if (!content) {
        if (problems) *problems << QStringLiteral("无法读取 install.set：%1").arg(error);
        return settings;
    }
    const QStringList lines = RecordSyntax::Lines(*content);
    for (int n = 0; n < lines.size(); ++n) {
        // The file is written by hand at installation; blank lines mean nothing.
        if (lines[n].trimmed().isEmpty()) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(lines[n]);
        if (!fields || fields->size() != 2) {
            if (problems) {
                *problems << QStringLiteral("install.set 第 %1 行无法识别，已忽略。").arg(n + 1);
            }
            continue;
        }
        // Names the program does not know are left for other versions.
        if (fields->at(0) == QLatin1String("InitialPassword")) {
            settings.InitialPassword = fields->at(1);
            // An empty value counts as no password at all. When the name is repeated the last line
            // wins, so a later empty one withdraws an earlier password.
            if (settings.InitialPassword->isEmpty()) settings.InitialPassword.reset();
        }
    }
    return settings;
}
