// The user files and install.set as a hand edit may leave them: read as the login reads
// them, then changed by the program and read back.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "InstallSettings.h"
#include "PasswordHash.h"
#include "ProgramValues.h"
#include "UserFiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

// Names and fields come from one-line boxes: no line ends.
QString OneLine(FuzzedDataProvider& input, std::size_t most) {
    QString text = FuzzText(input.ConsumeRandomLengthString(most));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const FuzzFolder& folder = FuzzFolder::Get();
    const QString path = folder.path();
    folder.put(QStringLiteral("login.set"),
               QByteArray::fromStdString(input.ConsumeRandomLengthString(512)));
    folder.put(QStringLiteral("startlogin.set"),
               QByteArray::fromStdString(input.ConsumeRandomLengthString(256)));
    const bool withInstall = input.ConsumeBool();
    folder.put(QStringLiteral("install.set"),
               withInstall
                   ? std::optional(QByteArray::fromStdString(input.ConsumeRandomLengthString(256)))
                   : std::nullopt);

    ProgramValues values;
    QStringList problems;
    FUZZ_EXPECT(UserFiles::LoadUserTable(path, values, &problems), problems.join('\n'));
    FUZZ_EXPECT(values.UserNames.size() == ProgramValues::kUserEntries &&
                    values.Passwords.size() == ProgramValues::kUserEntries,
                problems.join('\n'));
    for (const QString& field : values.Passwords) {
        // A clear field is compared as text; a hashed one would cost a real verification.
        if (!PasswordHash::IsHashed(field)) {
            FUZZ_EXPECT(field.isEmpty() || PasswordHash::Matches(field, field), field);
        } else {
            (void)PasswordHash::Damage(field);
        }
    }

    // The remembered login: the last line counts, and a line appended is the one read back,
    // whatever the file ended with.
    const std::optional<UserFiles::LoginPair> remembered =
        UserFiles::ReadRememberedLogin(path, &problems);
    FUZZ_EXPECT(remembered.has_value(), problems.join('\n'));
    const UserFiles::LoginPair pair{OneLine(input, 32), OneLine(input, 64)};
    QString why;
    FUZZ_EXPECT(UserFiles::AppendRememberedLogin(path, pair, &why), why);
    const std::optional<UserFiles::LoginPair> again = UserFiles::ReadRememberedLogin(path, nullptr);
    FUZZ_EXPECT(again && again->userName == pair.userName && again->password == pair.password,
                pair.userName + QLatin1Char('|') + pair.password);

    // install.set: once its password is taken out, nothing of it is read again.
    const InstallSettings install = InstallSettings::Read(path, &problems);
    FUZZ_EXPECT(withInstall || !install.InitialPassword, problems.join('\n'));
    FUZZ_EXPECT(InstallSettings::RemoveInitialPassword(path, &why), why);
    FUZZ_EXPECT(!InstallSettings::Read(path, nullptr).InitialPassword, why);

    // A new login.set holds its first account as given.
    folder.put(QStringLiteral("login.set"), std::nullopt);
    const QString name = OneLine(input, 32);
    const QString field = OneLine(input, 128);
    FUZZ_EXPECT(UserFiles::CreateLoginFile(path, name, field, &why), why);
    ProgramValues created;
    FUZZ_EXPECT(UserFiles::LoadUserTable(path, created, nullptr), name);
    FUZZ_EXPECT(created.UserNames[0] == name && created.Passwords[0] == field,
                name + QLatin1Char('|') + field);
    return 0;
}
