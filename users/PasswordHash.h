#pragma once

#include <QString>

#include <optional>

/// The password field of login.set. The program writes libsodium's Argon2id string
/// ("$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>"), which names the scheme and carries
/// its parameters and a salt drawn for the entry; any other field is an older entry that
/// holds the password itself.
namespace PasswordHash {

/// The hashed form of the password, with the interactive cost limits. Empty when the hash
/// cannot be computed (libsodium unusable or out of memory).
std::optional<QString> Hash(const QString& password);

/// True when the field has the hashed form.
bool IsHashed(const QString& field);

/// Why a field of the hashed form cannot be checked: its parameters do not read, or its
/// cost lies far above the program's own (more than four times the memory or eight times
/// the work), as only a damaged or hand-made field can have; checking it would freeze the login or
/// take gigabytes. Empty for a usable hashed field and for a clear one.
std::optional<QString> Damage(const QString& field);

/// Whether the typed password matches a stored field: a hashed field is verified with its
/// own salt and parameters, any other field is compared as text, case-sensitive. A damaged
/// field matches nothing.
bool Matches(const QString& typed, const QString& field);

}  // namespace PasswordHash
