/*
 * Reads and writes the two user files as records of two quoted fields. Both readers split the
 * content into lines, pass over blank ones and put the rest through PairFields; whatever does not
 * fit is collected as a problem and does not stop the reading. Writers build their lines with
 * AccountLine, so both files share one form. Password fields pass through as they stand: hashing
 * and sealing are the caller's work, and only LoadUserTable looks into them, through
 * PasswordHash::Damage.
 */
#include "UserFiles.h"

#include "PasswordHash.h"
#include "ProgramValues.h"
#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(UserFiles)
};

}  // namespace

namespace UserFiles {

namespace {

const QLatin1String kLoginFile("login.set");
const QLatin1String kStartLoginFile("startlogin.set");

// The one test of a record for both files: a line with one or three fields is refused just like
// one that does not parse.
std::optional<QStringList> PairFields(const QString& line) {
    std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
    if (!fields || fields->size() != 2) return std::nullopt;
    return fields;
}

// The path is what gets checked and written; file is only the short name for the messages. An
// existing file counts as a failure, so accounts already stored are not overwritten.
bool CreateOnce(const QString& path, const QString& file, const QString& content, QString* why) {
    if (QFileInfo::exists(path)) {
        if (why) *why = Texts::tr("%1 已存在，未改写。").arg(file);
        return false;
    }
    QString error;
    if (!RecordFile::WriteWhole(path, content, /*ownerOnly=*/true, &error)) {
        if (why) *why = Texts::tr("无法创建 %1：%2").arg(file, error);
        return false;
    }
    return true;
}

}  // namespace

QString AccountLine(const QString& userName, const QString& passwordField) {
    return RecordSyntax::Record(
        {RecordSyntax::Quoted(userName), RecordSyntax::Quoted(passwordField)});
}

QString LoginFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(kLoginFile);
}

QString StartLoginFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(kStartLoginFile);
}

bool LoadUserTable(const QString& programFolder, ProgramValues& values, QStringList* problems) {
    QString error;
    const std::optional<QString> content = RecordFile::Read(LoginFilePath(programFolder), &error);
    if (!content) {
        if (problems) *problems << Texts::tr("无法读取 %1：%2").arg(kLoginFile, error);
        return false;
    }
    // Rebuilt at full length only after the read succeeded. The indexed writes below stay in
    // range, and no user from an earlier load remains.
    values.UserNames = QStringList(ProgramValues::kUserEntries);
    values.Passwords = QStringList(ProgramValues::kUserEntries);
    const QStringList lines = RecordSyntax::Lines(*content);
    QList<int> unrecognised;
    QStringList damaged;
    for (int n = 0; n < lines.size(); ++n) {
        // Tested before the blank check, so a blank line beyond the limit is reported too. One
        // message covers all the remaining lines.
        if (n >= ProgramValues::kUserEntries) {
            if (problems) {
                *problems << Texts::tr("%1 第 %2 行起超出 %3 个用户，已忽略。")
                                 .arg(kLoginFile)
                                 .arg(n + 1)
                                 .arg(ProgramValues::kUserEntries);
            }
            break;
        }
        // A blank line is what editing by hand leaves behind; its entry stays empty.
        if (RecordSyntax::IsBlankLine(lines[n])) continue;
        const std::optional<QStringList> fields = PairFields(lines[n]);
        if (!fields) {
            unrecognised << n + 1;
            continue;
        }
        values.UserNames[n] = fields->at(0);
        values.Passwords[n] = fields->at(1);
        // The damaged field stays in the table; PasswordHash::Matches refuses it, so the problem
        // text is information and not the safeguard.
        if (const std::optional<QString> damage = PasswordHash::Damage(fields->at(1))) {
            damaged << Texts::tr("%1 第 %2 行（用户“%3”）的密码字段已损坏：%4，该用户无法登录。")
                           .arg(kLoginFile)
                           .arg(n + 1)
                           .arg(RecordSyntax::Excerpt(fields->at(0)), *damage);
        }
    }
    if (problems) {
        if (!unrecognised.isEmpty()) {
            *problems << RecordSyntax::UnrecognisedLines(kLoginFile, unrecognised);
        }
        // At most 101 entries, but each could be damaged: name the first few.
        constexpr int kNamed = 3;
        *problems << damaged.mid(0, kNamed);
        // With 5 damaged entries, three are named and the last message counts the other 2.
        if (damaged.size() > kNamed) {
            *problems
                << Texts::tr("另有 %1 个用户的密码字段同样已损坏。").arg(damaged.size() - kNamed);
        }
    }
    return true;
}

// passwordField is written exactly as given, so the caller has to pass the result of
// PasswordHash::Hash for the password not to be stored in clear.
bool CreateLoginFile(const QString& programFolder, const QString& userName,
                     const QString& passwordField, QString* why) {
    return CreateOnce(LoginFilePath(programFolder), kLoginFile,
                      AccountLine(userName, passwordField), why);
}

bool CreateStartLoginFile(const QString& programFolder, QString* why) {
    return CreateOnce(StartLoginFilePath(programFolder), kStartLoginFile,
                      AccountLine(QString(), QString()), why);
}

std::optional<LoginPair> ReadRememberedLogin(const QString& programFolder, QStringList* problems) {
    QString error;
    const std::optional<QString> content =
        RecordFile::Read(StartLoginFilePath(programFolder), &error);
    if (!content) {
        if (problems) *problems << Texts::tr("无法读取 %1：%2").arg(kStartLoginFile, error);
        return std::nullopt;
    }
    LoginPair pair;
    const QStringList lines = RecordSyntax::Lines(*content);
    QList<int> unrecognised;
    for (int n = 0; n < lines.size(); ++n) {
        if (RecordSyntax::IsBlankLine(lines[n])) continue;
        const std::optional<QStringList> fields = PairFields(lines[n]);
        if (!fields) {
            unrecognised << n + 1;
            continue;
        }
        // Each good line replaces the one before. A broken line after it does not reset the pair,
        // so the last line that parses wins. The password is returned as stored, possibly still in
        // the form RememberedPassword::recover opens.
        pair = {fields->at(0), fields->at(1)};
    }
    if (problems && !unrecognised.isEmpty()) {
        *problems << RecordSyntax::UnrecognisedLines(kStartLoginFile, unrecognised);
    }
    return pair;
}

// The file grows by one line per call; older lines stay but no longer count for
// ReadRememberedLogin. pair.password is written as given, so it must already be sealed by
// RememberedPassword::protect if it is not to be readable.
bool AppendRememberedLogin(const QString& programFolder, const LoginPair& pair, QString* why) {
    QString error;
    if (!RecordFile::Append(StartLoginFilePath(programFolder),
                            AccountLine(pair.userName, pair.password), /*ownerOnly=*/true,
                            &error)) {
        if (why) *why = Texts::tr("无法写入 %1：%2").arg(kStartLoginFile, error);
        return false;
    }
    return true;
}

}  // namespace UserFiles
