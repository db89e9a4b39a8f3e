/*
 * Creates and checks stored password fields with libsodium. Hash() produces an Argon2id string,
 * and Matches() uses IsHashed() to choose between verifying such a string and comparing a
 * plain-text field directly.
 */
#include "PasswordHash.h"

#include "Sodium.h"

#include <QByteArray>

#include <sodium.h>

namespace PasswordHash {

std::optional<QString> Hash(const QString& password) {
    if (!SodiumReady()) return std::nullopt;
    QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The result carries its own random salt and cost settings, so hashing one password twice
    // gives different strings; only Matches() can compare them.
    const int rc =
        crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before rc is tested, so the failure path clears the UTF-8 copy too.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (rc != 0) return std::nullopt;
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& field) {
    return field.startsWith(QLatin1String("$argon2id$")) ||
           field.startsWith(QLatin1String("$argon2i$"));
}

bool Matches(const QString& typed, const QString& field) {
    if (!IsHashed(field)) return typed == field;
    if (!SodiumReady()) return false;
    // A field longer than the library's strings, or with a NUL in it, is damaged: no match.
    const QByteArray stored = field.toLatin1();
    // STRBYTES is 128 and counts the closing NUL, so 127 characters is the longest field accepted.
    if (stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES) || stored.contains('\0')) {
        return false;
    }
    QByteArray plain = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

}  // namespace PasswordHash
