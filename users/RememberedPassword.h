#pragma once

#include <QString>

#include <optional>

/// The remembered password of startlogin.set, protected so that only the same system user
/// can recover it: libsodium's secretbox under a random key kept in the user's own
/// configuration folder (folder 0700, key file 0600), made on first use. The protected
/// text is "sbox1:" followed by the base64 of the nonce and the ciphertext; a field
/// without that prefix is an older entry holding the password in clear.
class RememberedPassword {
public:
    /// keyFolder holds the key file; tests pass a temporary folder.
    explicit RememberedPassword(QString keyFolder);

    /// The user's configuration folder for the program: <config>/recorder-companion.
    static QString DefaultKeyFolder();

    /// True when the field has the protected form.
    static bool IsProtected(const QString& field);

    QString keyFolder() const { return keyFolder_; }
    QString keyPath() const;

    /// The password in its protected form, making the key when there is none yet. Empty,
    /// with why in words, when the key cannot be made or read.
    std::optional<QString> protect(const QString& password, QString* why);

    /// The password back out of a field: a clear field unchanged, a protected one opened
    /// with the key. Empty, with why in words, when it cannot be opened (another user's or
    /// a lost key, damaged text). Never makes a key.
    std::optional<QString> recover(const QString& field, QString* why) const;

private:
    QString keyFolder_;
};
