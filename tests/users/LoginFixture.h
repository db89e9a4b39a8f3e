#pragma once

#include "PasswordHash.h"
#include "ProgramValues.h"
#include "RecordSyntax.h"
#include "RecordingMessages.h"
#include "RememberedPassword.h"
#include "TempProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A program folder, a key folder of its own, the program-wide values and recorded
/// messages: everything a login needs, on real files.
struct LoginFixture {
    TempProgramFolder folder;
    QTemporaryDir keyDir;
    RememberedPassword remembered{keyDir.filePath(QStringLiteral("recorder-companion"))};
    ProgramValues values;
    RecordingMessages messages;

    /// File text with "{hash:pw}" replaced by the hashed form of pw and "{sbox:pw}" by pw
    /// protected under this fixture's key.
    QByteArray expand(const char* text) {
        QString content = QString::fromUtf8(text);
        static const QRegularExpression marker(QStringLiteral("\\{(hash|sbox):([^}]*)\\}"));
        for (QRegularExpressionMatch m = marker.match(content); m.hasMatch();
             m = marker.match(content)) {
            std::optional<QString> field;
            if (m.captured(1) == QLatin1String("hash")) {
                field = PasswordHash::Hash(m.captured(2));
            } else {
                field = remembered.protect(m.captured(2), nullptr);
            }
            EXPECT_TRUE(field.has_value());
            content.replace(m.capturedStart(), m.capturedLength(), field.value_or(QString()));
        }
        return content.toUtf8();
    }

    void write(const QString& name, const char* text) { folder.write(name, expand(text)); }

    QStringList lines(const QString& name) const {
        return RecordSyntax::Lines(QString::fromUtf8(folder.read(name)));
    }

    static bool OwnerOnly(const QString& path) {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions permissions = QFile::permissions(path);
        return (permissions & QFile::ReadOwner) && !(permissions & others);
    }
};

inline std::string Text(const QString& s) {
    return s.toStdString();
}
