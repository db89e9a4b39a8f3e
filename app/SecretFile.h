#pragma once

#include <QString>

/// Why a file holding a secret (a broker's or a database's password) was not used.
enum class SecretFault {
    None,
    Missing,       ///< not there, or not a plain file
    OpenToOthers,  ///< its group or others may read or write it; `mode` holds the bits
    NotOwn,        ///< it belongs to another user than the one running the program
    Unreadable,    ///< it could not be read; `detail` says why
    EmptyLine,     ///< its first line is empty
};

/// The first line of a password file, or why it is not used.
struct SecretFileRead {
    QString secret;
    SecretFault fault = SecretFault::None;
    unsigned mode = 0;  ///< the permission bits, for OpenToOthers
    QString detail;     ///< the system's reason in the program's words, for Unreadable

    bool ok() const { return fault == SecretFault::None; }
};

/// Reads the secret from the first line of path (without its line end). Only a plain file of
/// the user running the program, which nobody else may read or write, is used: a secret
/// others can read is not one.
SecretFileRead ReadSecretFile(const QString& path);
