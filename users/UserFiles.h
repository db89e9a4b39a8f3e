#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct ProgramValues;

/// The user files in the program folder, both owner-only, one record of two fields a line:
/// login.set (user name, password field; line n is entry n-1 of the user table) and
/// startlogin.set (user name, remembered password; only appended to, the last line counts).
/// Fields are written in double quotes, lines end in CR LF.
namespace UserFiles {

QString LoginFilePath(const QString& programFolder);
QString StartLoginFilePath(const QString& programFolder);

/// Reads login.set into UserNames and Passwords: every entry is emptied, then line n fills
/// entry n-1. A blank line leaves its entry empty without a word; a line that does not
/// parse or has not two fields leaves it empty too, and lines past the 101st are ignored;
/// these add a problem in words, as does a damaged password hash (which matches nothing).
/// False, with the table left as it was, when the file cannot be read.
bool LoadUserTable(const QString& programFolder, ProgramValues& values, QStringList* problems);

/// One line of login.set (or startlogin.set): the two fields in double quotes, ended by CR LF.
QString AccountLine(const QString& userName, const QString& passwordField);

/// Creates login.set with its first account. Refuses, and writes nothing, when the file is
/// already there.
bool CreateLoginFile(const QString& programFolder, const QString& userName,
                     const QString& passwordField, QString* why);

/// A user name and a password field, as one line of startlogin.set holds them.
struct LoginPair {
    QString userName;
    QString password;
};

/// Creates startlogin.set with one line of two empty fields: nothing remembered. Refuses
/// when the file is already there.
bool CreateStartLoginFile(const QString& programFolder, QString* why);

/// The pair of the last line of startlogin.set; an empty file gives an empty pair. Blank
/// lines are passed over, lines that do not parse too, with a problem in words. Empty when the file
/// cannot be read.
std::optional<LoginPair> ReadRememberedLogin(const QString& programFolder, QStringList* problems);

/// Appends one line to startlogin.set, tightening a file that others may read to its
/// owner first.
bool AppendRememberedLogin(const QString& programFolder, const LoginPair& pair, QString* why);

}  // namespace UserFiles
