/*
 * Checks how a password becomes a stored field and how a typed password is compared with one. A
 * field is either an Argon2 string made by Hash or clear text, and IsHashed tells them apart by
 * the prefix. Matches then verifies against the hash or compares the text exactly, and Damage
 * returns a reason when a hashed field cannot be used. libsodium is called directly in one test,
 * to make a hash with costs other than the program's own.
 */
#include "PasswordHash.h"

#include <gtest/gtest.h>

#include <sodium.h>

namespace {

TEST(PasswordHash, IsArgon2idWithInteractiveLimitsAndASaltOfItsOwn) {
    // The same password is hashed twice: the strings must differ because each has its own salt,
    // and both must still match.
    const std::optional<QString> first = PasswordHash::Hash(QStringLiteral("pw"));
    const std::optional<QString> second = PasswordHash::Hash(QStringLiteral("pw"));
    ASSERT_TRUE(first && second);
    // m=65536 KiB and t=2 are libsodium's interactive memory and operations limits.
    EXPECT_TRUE(first->startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")))
        << first->toStdString();
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(PasswordHash::IsHashed(*first));
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("pw"), *first));
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("pw"), *second));
}

// With hashStored false, stored goes into the field as it stands, which also allows damaged hashes
// to be written by hand.
struct MatchCase {
    const char* typed;
    const char* stored;
    bool hashStored;  // stored holds the password; the field is its hash
    bool matches;
};

class Matches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matches, ComparesExactlyWhetherHashedOrClear) {
    const MatchCase& c = GetParam();
    QString field = QString::fromUtf8(c.stored);
    // The hash is made while the test runs, since a new salt gives a different string each time.
    if (c.hashStored) field = PasswordHash::Hash(field).value();
    EXPECT_EQ(PasswordHash::Matches(QString::fromUtf8(c.typed), field), c.matches)
        << c.typed << " / " << c.stored;
}

// Case and trailing blanks count in both kinds of field, and an empty password matches only an
// empty one. Typing $argon2id$garbage against the very same field fails, because the prefix alone
// decides that it is a hash and there is no falling back to comparing text.
INSTANTIATE_TEST_SUITE_P(
    Fields, Matches,
    ::testing::Values(MatchCase{"pw", "pw", true, true}, MatchCase{"PW", "pw", true, false},
                      MatchCase{"pw ", "pw", true, false}, MatchCase{"", "", true, true},
                      MatchCase{"", "pw", true, false}, MatchCase{"密码", "密码", true, true},
                      MatchCase{"Secret", "Secret", false, true},
                      MatchCase{"secret", "Secret", false, false},
                      MatchCase{"Secret ", "Secret", false, false}, MatchCase{"", "", false, true},
                      MatchCase{"x", "", false, false}, MatchCase{"", "x", false, false},
                      // Damaged hashed fields match nothing and do not crash.
                      MatchCase{"pw", "$argon2id$garbage", false, false},
                      MatchCase{"$argon2id$garbage", "$argon2id$garbage", false, false},
                      MatchCase{"pw", "$argon2id$v=19$m=65536,t=2,p=1$AAAA$AAAA", false, false}));

TEST(PasswordHash, TypingTheStoredHashDoesNotLogIn) {
    const QString field = PasswordHash::Hash(QStringLiteral("pw")).value();
    // Both arguments are the same string, so a plain comparison would say yes; the field has to be
    // treated as a hash only.
    EXPECT_FALSE(PasswordHash::Matches(field, field));
}

TEST(PasswordHash, AnOverlongHashedFieldMatchesNothing) {
    // The prefix has 10 characters, so the field has 310, more than the 128 bytes libsodium sets
    // aside for a hash string.
    const QString field = QStringLiteral("$argon2id$") + QString(300, QLatin1Char('a'));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("pw"), field));
}

struct CostCase {
    const char* label;
    const char* parameters;  // put in place of the program's own "m=65536,t=2,p=1"
};

class HandMadeCost : public ::testing::TestWithParam<CostCase> {};

// Checked with the cost the field states, such a field would freeze the login for seconds
// or take gigabytes: it is refused as damaged before any hashing.
TEST_P(HandMadeCost, FarAboveTheProgramsOwnIsDamagedAndMatchesNothing) {
    QString field = PasswordHash::Hash(QStringLiteral("pw")).value();
    // Relies on Hash writing exactly these parameters. If its cost changed, nothing would be
    // replaced, the field would stay usable and the next assertion would fail.
    field.replace(QStringLiteral("m=65536,t=2,p=1"), QString::fromUtf8(GetParam().parameters));
    const std::optional<QString> damage = PasswordHash::Damage(field);
    ASSERT_TRUE(damage.has_value()) << field.toStdString();
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("pw"), field));
}

// 4194304 KiB are 4 GiB. Seventeen passes over 64 MiB make 1088 MiB of work, more than the 768 MiB
// of the moderate cost accepted below, so memory alone does not decide. The number in HugeNumbers
// does not fit in 64 bits. A missing, non-numeric or additional parameter is damage too.
INSTANTIATE_TEST_SUITE_P(
    Fields, HandMadeCost,
    ::testing::Values(CostCase{"FourGibibytes", "m=4194304,t=2,p=1"},
                      CostCase{"AThousandPasses", "m=65536,t=1000,p=1"},
                      CostCase{"MuchWorkInLittleMemory", "m=65536,t=17,p=1"},
                      CostCase{"HugeNumbers", "m=99999999999999999999,t=2,p=1"},
                      CostCase{"NoLanes", "m=65536,t=2"}, CostCase{"NotNumbers", "m=lots,t=2,p=1"},
                      CostCase{"UnknownParameter", "m=65536,t=2,p=1,x=5"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PasswordHash, AFieldOfTheProgramsOwnOrAModerateCostIsUsable) {
    const QString own = PasswordHash::Hash(QStringLiteral("pw")).value();
    EXPECT_FALSE(PasswordHash::Damage(own).has_value());
    // Clear text has no hash to be damaged, so it must not be reported.
    EXPECT_FALSE(PasswordHash::Damage(QStringLiteral("clear text")).has_value());
    // Made by another tool with libsodium's moderate limits: 256 MiB, 3 passes.
    char moderate[crypto_pwhash_STRBYTES];
    // The 2 is the length of "pw". The call returns 0 on success and fails when the memory cannot
    // be had.
    ASSERT_EQ(crypto_pwhash_str(moderate, "pw", 2, crypto_pwhash_OPSLIMIT_MODERATE,
                                crypto_pwhash_MEMLIMIT_MODERATE),
              0);
    EXPECT_FALSE(PasswordHash::Damage(QString::fromLatin1(moderate)).has_value()) << moderate;
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("pw"), QString::fromLatin1(moderate)));
}

TEST(PasswordHash, OnlyTheArgon2FormsCountAsHashed) {
    EXPECT_TRUE(PasswordHash::IsHashed(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$x$y")));
    EXPECT_TRUE(PasswordHash::IsHashed(QStringLiteral("$argon2i$v=19$m=8,t=1,p=1$x$y")));
    // argon2d, another scheme's prefix, a missing dollar sign and a leading blank all leave the
    // field as clear text.
    for (const char* clear :
         {"", "Secret", "argon2id", "$argon2d$x", "$2y$10$abc", " $argon2id$"}) {
        EXPECT_FALSE(PasswordHash::IsHashed(QString::fromUtf8(clear))) << clear;
    }
}

}  // namespace
