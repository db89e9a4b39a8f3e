/*
 * Reads the first account's password from a small hand-written record file and later cuts it out
 * again. Reading goes line by line and collects bad lines by number instead of stopping, so one
 * typing error does not hide a good record. Removal rebuilds the text from the lines it keeps and
 * writes the file whole, but only when something was taken out. Both treat a missing file as
 * nothing to do.
 */
#include "InstallSettings.h"

#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(InstallSettings)
};

const QLatin1String kInitialPassword("InitialPassword");

QString InstallPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("install.set"));
}

// Applies the same two-field test as Read, so the records removed are those Read would have taken;
// one with an empty value matches too.
bool IsInitialPassword(const QString& line) {
    const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
    return fields && fields->size() == 2 && fields->at(0) == kInitialPassword;
}

}  // namespace

InstallSettings InstallSettings::Read(const QString& programFolder, QStringList* problems) {
    InstallSettings settings;
    const QString path = InstallPath(programFolder);
    if (!QFileInfo::exists(path)) return settings;
    QString error;
    const std::optional<QString> content = RecordFile::Read(path, &error);
    if (!content) {
        if (problems) *problems << Texts::tr("无法读取 install.set：%1").arg(error);
        return settings;
    }
    const QStringList lines = RecordSyntax::Lines(*content);
    QList<int> unrecognised;
    for (int n = 0; n < lines.size(); ++n) {
        // The file is written by hand at installation; blank lines mean nothing.
        if (RecordSyntax::IsBlankLine(lines[n])) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(lines[n]);
        if (!fields || fields->size() != 2) {
            // Counted from one, as an editor shows them: a bad first line is reported as 1.
            unrecognised << n + 1;
            continue;
        }
        // Names the program does not know are left for other versions.
        if (fields->at(0) == kInitialPassword) {
            // The last record wins: a password followed by a record with an empty value leaves it
            // unset.
            settings.InitialPassword = fields->at(1);
            if (settings.InitialPassword->isEmpty()) settings.InitialPassword.reset();
        }
    }
    if (problems && !unrecognised.isEmpty()) {
        *problems << RecordSyntax::UnrecognisedLines(QStringLiteral("install.set"), unrecognised);
    }
    return settings;
}

bool InstallSettings::RemoveInitialPassword(const QString& programFolder, QString* why) {
    const QString path = InstallPath(programFolder);
    if (!QFileInfo::exists(path)) return true;
    QString error;
    const std::optional<QString> content = RecordFile::Read(path, &error);
    if (!content) {
        if (why) *why = error;
        return false;
    }
    QString kept;
    bool removed = false;
    for (const QString& line : RecordSyntax::Lines(*content)) {
        if (IsInitialPassword(line)) {
            removed = true;
            continue;
        }
        kept += line + QStringLiteral("\r\n");
    }
    if (!removed) return true;
    // The file keeps whatever permissions its installer gave it.
    const bool ownerOnly =
        !(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Mode 0600 makes ownerOnly true, 0644 makes it false.
    return RecordFile::WriteWhole(path, kept, ownerOnly, why);
}
