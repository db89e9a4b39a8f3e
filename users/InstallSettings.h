#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The installation settings: install.set in the program folder, records of a name and a
/// value in the record syntax of the settings files, such as "InitialPassword","s3cret".
struct InstallSettings {
    /// The password of the first account, used once when login.set is missing. Not set
    /// when the file or the record is absent or the value is empty.
    std::optional<QString> InitialPassword;

    /// Reads install.set. A missing file sets nothing; a file that cannot be read or a line
    /// that does not parse adds a problem in words and the rest is still used.
    static InstallSettings Read(const QString& programFolder, QStringList* problems);

    /// Takes the InitialPassword records out of install.set once login.set holds the hash,
    /// so the password does not stay on the disk in clear; every other line is kept as it
    /// was. True when there was nothing to take out or it is out; false, with why in words,
    /// when the file cannot be read or rewritten.
    static bool RemoveInitialPassword(const QString& programFolder, QString* why);
};
