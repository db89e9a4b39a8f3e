/*
 * Seals the remembered password with libsodium's secretbox and opens it again, using a random key
 * kept in a file. protect makes the key file if there is none, reads it, and returns prefix plus
 * base64 of nonce, tag and ciphertext. recover takes the same layout apart and needs the same key
 * file, so losing or replacing that file makes earlier sealed texts unreadable. The key is read
 * from disk for each operation and lives in memory only as long as a local Key.
 */
#include "RememberedPassword.h"

#include "FileErrors.h"
#include "ProgramFolder.h"
#include "Sodium.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sodium.h>

#include <array>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RememberedPassword)
};

const QLatin1String kPrefix("sbox1:");
const QLatin1String kKeyFile("remember.key");

/// The key in memory, wiped when it goes out of scope so it never outlives its use.
struct Key {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    Key() = default;
    // Not copyable, so there is a single buffer for the destructor to wipe.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool ReadKey(const QString& path, Key& key, QString* why) {
    QFile file(path);
    // Unbuffered: the key goes straight into its own buffer, with no copy left behind.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (why) *why = Texts::tr("无法读取密钥文件 %1：%2").arg(path, FileErrors::Reason(file));
        return false;
    }
    const qint64 expected = static_cast<qint64>(key.bytes.size());
    char extra = 0;
    // The file must hold exactly the key: a short read fails the first test, and the second
    // accepts only a clean end of file, so one byte too many or a read error is refused as well.
    if (file.read(reinterpret_cast<char*>(key.bytes.data()), expected) != expected ||
        file.read(&extra, 1) != 0) {
        if (why) *why = Texts::tr("密钥文件 %1 已损坏。").arg(path);
        return false;
    }
    return true;
}

// Written beside its final name and renamed into place, so a key file is never half
// written; if another instance made one meanwhile, that one is kept.
bool MakeKey(const QString& folder, const QString& path, QString* why) {
    if (!QDir().mkpath(folder)) {
        if (why) *why = Texts::tr("无法创建文件夹 %1。").arg(folder);
        return false;
    }
    // mkpath also succeeds for a folder that already exists, so its permissions are narrowed here
    // too.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString temporary = path + QStringLiteral(".new");
    // A file left by an interrupted attempt would make the NewOnly open below fail.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (why) *why = Texts::tr("无法创建密钥文件 %1：%2").arg(path, FileErrors::Reason(file));
        return false;
    }
    Key key;
    crypto_secretbox_keygen(key.bytes.data());
    const qint64 size = static_cast<qint64>(key.bytes.size());
    const bool written = file.write(reinterpret_cast<const char*>(key.bytes.data()), size) == size;
    // Closing can report an error of its own, so error() is asked afterwards, while written keeps
    // the result of the write itself.
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(temporary);
        if (why) *why = Texts::tr("无法写入密钥文件 %1。").arg(path);
        return false;
    }
    // QFile::rename does not overwrite. When it fails but the final name exists, another
    // instance's key is in place; this one is discarded and the call still succeeds.
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        if (!QFile::exists(path)) {
            if (why) *why = Texts::tr("无法创建密钥文件 %1。").arg(path);
            return false;
        }
    }
    return true;
}

}  // namespace

RememberedPassword::RememberedPassword(QString keyFolder) : keyFolder_(std::move(keyFolder)) {}

QString RememberedPassword::DefaultKeyFolder() {
    return ProgramFolders::UserConfigFolder();
}

bool RememberedPassword::IsProtected(const QString& field) {
    return field.startsWith(kPrefix);
}

QString RememberedPassword::keyPath() const {
    return QDir(keyFolder_).filePath(kKeyFile);
}

std::optional<QString> RememberedPassword::protect(const QString& password, QString* why) {
    if (!SodiumReady()) {
        if (why) *why = Texts::tr("加密库无法使用。");
        return std::nullopt;
    }
    const QString path = keyPath();
    // The key is read back from the file even just after MakeKey, because the file may hold
    // another instance's key. An existing file that cannot be read is an error and is not
    // replaced.
    if (!QFile::exists(path) && !MakeKey(keyFolder_, path, why)) return std::nullopt;
    Key key;
    if (!ReadKey(path, key, why)) return std::nullopt;

    QByteArray plain = password.toUtf8();
    // Laid out as nonce (24 bytes), tag (16), then ciphertext as long as the password. An 8-byte
    // password gives 48 bytes, which is 64 characters of base64 after the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one; the same password
    // therefore gives a different text every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key.bytes.data());
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> RememberedPassword::recover(const QString& field, QString* why) const {
    if (!IsProtected(field)) return field;
    // Strict decoding: a stray character is an error instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(field.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes is valid and means an empty password. Anything shorter would make the plain
    // size computed below negative.
    if (!decoded || decoded.decoded.size() < overhead || !SodiumReady()) {
        if (why) *why = Texts::tr("记住的密码已损坏。");
        return std::nullopt;
    }
    Key key;
    if (!ReadKey(keyPath(), key, why)) return std::nullopt;

    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray plain(decoded.decoded.size() - overhead, Qt::Uninitialized);
    const bool opened =
        crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(decoded.decoded.size() - crypto_secretbox_NONCEBYTES),
            nonce, key.bytes.data()) == 0;
    // The tag fails alike for a different key and for altered bytes, so the message cannot tell
    // the two apart.
    if (!opened) {
        if (why) *why = Texts::tr("记住的密码无法用本用户的密钥打开。");
        return std::nullopt;
    }
    const QString password = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return password;
}
