/*
 * Checks the protection of a remembered password under a key file that belongs to one user.
 * protect turns a password into a field that starts with sbox1:, making the key on first use, and
 * recover turns such a field back with the same key. recover makes no key and returns fields
 * without the prefix unchanged. Failures come back as an empty optional, with the reason in the
 * string passed by pointer.
 */
#include "RememberedPassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A key folder of its own, not yet made.
struct KeyFolder {
    // Must stay before remembered: members are initialised in the order of declaration, and
    // remembered takes its path from dir. The folder is deleted together with the struct.
    QTemporaryDir dir;
    // Names a subfolder that does not exist yet, so tests can see whether a call created it.
    RememberedPassword remembered{dir.filePath(QStringLiteral("recorder-companion"))};
};

// Gives an empty array when the file cannot be opened, so a missing key shows up as a wrong size
// or content.
QByteArray KeyBytes(const RememberedPassword& r) {
    QFile file(r.keyPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProtectAndRecover : public ::testing::TestWithParam<const char*> {};

TEST_P(ProtectAndRecover, GivesTheSamePasswordBackAndNeverShowsIt) {
    KeyFolder k;
    const QString password = QString::fromUtf8(GetParam());
    QString why;
    const std::optional<QString> field = k.remembered.protect(password, &why);
    ASSERT_TRUE(field.has_value()) << why.toStdString();
    EXPECT_TRUE(field->startsWith(QStringLiteral("sbox1:")));
    EXPECT_TRUE(RememberedPassword::IsProtected(*field));
    // Random base64 holds a two-letter text about once in a hundred fields, so only a password
    // long enough that a chance match cannot happen shows whether it was stored in clear.
    if (password.size() >= 6) {
        EXPECT_FALSE(field->contains(password));
    }
    EXPECT_EQ(k.remembered.recover(*field, &why), password) << why.toStdString();
}

// Includes the empty password, text outside ASCII, the comma and quotes that have a meaning in the
// user files, and one of 80 characters.
INSTANTIATE_TEST_SUITE_P(Passwords, ProtectAndRecover,
                         ::testing::Values("", "pw", "密码 ü", "with,comma \"q\"",
                                           "0123456789012345678901234567890123456789"
                                           "0123456789012345678901234567890123456789"));

// Two failed calls would both return an empty optional and compare equal, so this also fails when
// protect does not work at all.
TEST(RememberedPassword, TwoProtectionsOfOnePasswordDiffer) {
    KeyFolder k;
    EXPECT_NE(k.remembered.protect(QStringLiteral("pw"), nullptr),
              k.remembered.protect(QStringLiteral("pw"), nullptr));
}

TEST(RememberedPassword, KeyIsMadeOnFirstUseForTheOwnerOnlyAndThenKept) {
    KeyFolder k;
    // Building the object must not touch the disk; only the first protect does.
    ASSERT_FALSE(QFile::exists(k.remembered.keyFolder()));
    ASSERT_TRUE(k.remembered.protect(QStringLiteral("pw"), nullptr).has_value());

    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions folder = QFile::permissions(k.remembered.keyFolder());
    // The owner needs the execute bit as well, since without it the files inside the folder cannot
    // be reached.
    EXPECT_EQ(folder & owner, owner);
    EXPECT_FALSE(folder & others);
    const QFile::Permissions key = QFile::permissions(k.remembered.keyPath());
    // Compared for equality, so an execute bit on the key file would fail too.
    EXPECT_EQ(key & owner, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(key & others);

    const QByteArray first = KeyBytes(k.remembered);
    EXPECT_EQ(first.size(), 32);
    ASSERT_TRUE(k.remembered.protect(QStringLiteral("again"), nullptr).has_value());
    // A new key on the second use would make every field protected before it impossible to open.
    EXPECT_EQ(KeyBytes(k.remembered), first);
    EXPECT_EQ(QDir(k.remembered.keyFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("remember.key")});
}

TEST(RememberedPassword, ClearFieldsOfOlderFilesAreUsedUnchanged) {
    KeyFolder k;
    // The prefix has to match exactly: without its colon, in capitals, with another number or
    // after a blank, the text is an ordinary password.
    for (const char* clear : {"", "secret", "sbox1", "SBOX1:abc", "sbox2:abc", " sbox1:x"}) {
        EXPECT_EQ(k.remembered.recover(QString::fromUtf8(clear), nullptr), QString::fromUtf8(clear))
            << clear;
    }
    // Clear fields need no key, so reading an older file must not create one.
    EXPECT_FALSE(QFile::exists(k.remembered.keyFolder()));
}

TEST(RememberedPassword, RecoveringWithoutAKeyFailsAndMakesNone) {
    KeyFolder mine, lost;
    const QString field = mine.remembered.protect(QStringLiteral("pw"), nullptr).value();
    QString why;
    EXPECT_FALSE(lost.remembered.recover(field, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
    // A fresh key could not open the field anyway, so making one here would serve nothing.
    EXPECT_FALSE(QFile::exists(lost.remembered.keyFolder()));
}

TEST(RememberedPassword, AnotherUsersKeyCannotOpenIt) {
    KeyFolder mine, theirs;
    const QString field = mine.remembered.protect(QStringLiteral("pw"), nullptr).value();
    // Gives the second folder a key of its own, so that the failure below comes from the wrong key
    // and not from a missing one.
    ASSERT_TRUE(theirs.remembered.protect(QStringLiteral("theirs"), nullptr).has_value());
    QString why;
    EXPECT_FALSE(theirs.remembered.recover(field, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
}

TEST(RememberedPassword, DamagedTextCannotBeOpened) {
    KeyFolder k;
    const QString field = k.remembered.protect(QStringLiteral("password"), nullptr).value();
    QString flipped = field;
    // Lands behind the six characters of the prefix, so the change hits the encoded part and the
    // field still counts as protected.
    const int middle = static_cast<int>(field.size()) / 2 + 3;
    // Picks B when the character is already A, so that it really changes.
    flipped[middle] = flipped[middle] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // Nothing after the prefix, text that is not base64, too little data, a shortened end, one
    // changed character and data added at the end.
    const QString damaged[] = {
        QStringLiteral("sbox1:"),
        QStringLiteral("sbox1:!!!!"),
        QStringLiteral("sbox1:AAAA"),
        field.left(field.size() - 4),
        flipped,
        field + QStringLiteral("AAAA"),
    };
    for (const QString& text : damaged) {
        QString why;
        EXPECT_FALSE(k.remembered.recover(text, &why).has_value()) << text.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(RememberedPassword, ADamagedKeyFileIsReportedAndKept) {
    KeyFolder k;
    ASSERT_TRUE(QDir().mkpath(k.remembered.keyFolder()));
    QFile key(k.remembered.keyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // One byte short of the 32 a key has.
    key.write(QByteArray(31, 'k'));
    // Closing writes the bytes out before protect reads the file.
    key.close();

    QString why;
    EXPECT_FALSE(k.remembered.protect(QStringLiteral("pw"), &why).has_value());
    EXPECT_TRUE(why.contains(k.remembered.keyPath())) << why.toStdString();
    // The bad file stays as it was and is not replaced by a new key.
    EXPECT_EQ(KeyBytes(k.remembered), QByteArray(31, 'k'));
}

}  // namespace
