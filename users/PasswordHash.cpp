/*
 * Turns passwords into Argon2id strings, recognises such strings and checks a typed password
 * against a stored field. Hash makes the text that is stored. Matches takes a stored field back,
 * asks IsHashed whether to compare text or verify, and runs Damage before libsodium spends any
 * time or memory on it. Nothing is kept between calls apart from the one-time set-up behind
 * SodiumReady.
 */
#include "PasswordHash.h"

#include "Sodium.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <sodium.h>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PasswordHash)
};

}  // namespace

namespace PasswordHash {

std::optional<QString> Hash(const QString& password) {
    if (!SodiumReady()) return std::nullopt;
    QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is looked at, so the UTF-8 copy is cleared on failure too.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (rc != 0) return std::nullopt;
    return QString::fromLatin1(out);
}

// Hash writes only argon2id, but crypto_pwhash_str_verify also reads argon2i, so both count as
// hashed.
bool IsHashed(const QString& field) {
    return field.startsWith(QLatin1String("$argon2id$")) ||
           field.startsWith(QLatin1String("$argon2i$"));
}

std::optional<QString> Damage(const QString& field) {
    if (!IsHashed(field)) return std::nullopt;
    // STRBYTES includes the closing zero, so a usable field is shorter than it. A zero inside
    // would end the C string early in the verification.
    if (field.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES) ||
        field.contains(QChar(0))) {
        return Texts::tr("密码散列过长或含有空字符");
    }
    // $argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>; older strings have no version.
    QStringList parts = field.split(QLatin1Char('$'));
    // The leading "$" yields an empty first part, so the current form splits into six: "",
    // argon2id, v=19, parameters, salt, hash. Dropping the version leaves the parameters at index
    // 2 for both forms.
    if (parts.size() == 6 && parts[2].startsWith(QLatin1String("v="))) parts.removeAt(2);
    if (parts.size() != 5) return Texts::tr("密码散列的格式无法识别");
    qint64 memoryKiB = -1, passes = -1, lanes = -1;
    // Each parameter is bounded before it is multiplied, so a huge number cannot overflow.
    for (const QString& parameter : parts[2].split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 value = parameter.mid(2).toLongLong(&ok);
        // Two values of at most 2^31 multiply to at most 2^62, which fits a qint64.
        if (!ok || value < 1 || value > (qint64(1) << 31))
            return Texts::tr("密码散列的参数无法识别");
        if (parameter.startsWith(QLatin1String("m=")))
            memoryKiB = value;
        else if (parameter.startsWith(QLatin1String("t=")))
            passes = value;
        else if (parameter.startsWith(QLatin1String("p=")))
            lanes = value;
        else
            return Texts::tr("密码散列的参数无法识别");
    }
    if (memoryKiB < 0 || passes < 0 || lanes < 0) {
        return Texts::tr("密码散列的参数不全");
    }
    // The program's own cost: the interactive limits it hashes with.
    constexpr qint64 kOwnMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    // With 65536 KiB and 2 passes as its own cost, the work limit is 8 * 131072 = 1048576.
    // m=262144,t=3 gives 786432 and passes; m=262144,t=5 gives 1310720 and is refused, though each
    // value alone is within its limit.
    constexpr qint64 kOwnPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    // Room for libsodium's moderate level (256 MiB, 3 passes), not for its sensitive one.
    if (memoryKiB > 4 * kOwnMemoryKiB || passes > 8 * kOwnPasses ||
        memoryKiB * passes > 8 * kOwnMemoryKiB * kOwnPasses) {
        return Texts::tr("密码散列的计算量（m=%1,t=%2）远超本程序所用的（m=%3,t=%4）")
            .arg(memoryKiB)
            .arg(passes)
            .arg(kOwnMemoryKiB)
            .arg(kOwnPasses);
    }
    return std::nullopt;
}

bool Matches(const QString& typed, const QString& field) {
    if (!IsHashed(field)) return typed == field;
    // Verification runs at the cost named in the field itself, so Damage has to come first.
    if (!SodiumReady() || Damage(field)) return false;
    const QByteArray stored = field.toLatin1();
    QByteArray plain = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

}  // namespace PasswordHash
