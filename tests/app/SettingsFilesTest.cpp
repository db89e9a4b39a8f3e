/*
 * Exact bytes are put into a temporary program folder and read back through SettingsFiles, because
 * line ends, blanks and quotes are what the cases differ in. A reader gives a value, or no value
 * and a reason that names the file. The writer is judged by the bytes it leaves.
 */
#include "SettingsFiles.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// The port and rate are compared only when ok is true; in the refused cases they are fillers.
struct CommCase {
    const char* content;  // nullptr: no file
    bool ok;
    int port;
    int rate;
};

class ReadComm : public ::testing::TestWithParam<CommCase> {};

TEST_P(ReadComm, TakesPortAndRateOrSaysWhyNot) {
    TempProgramFolder folder;
    // An empty string still writes a file of no bytes, which is a different case from nullptr.
    if (GetParam().content) folder.write(QStringLiteral("comm.set"), GetParam().content);
    QString why;
    const std::optional<CommSettings> comm = SettingsFiles::ReadComm(folder.path(), &why);
    ASSERT_EQ(comm.has_value(), GetParam().ok) << why.toStdString();
    if (comm) {
        EXPECT_EQ(comm->PortNumber, GetParam().port);
        EXPECT_EQ(comm->BaudRate, GetParam().rate);
    } else {
        EXPECT_TRUE(why.contains(QStringLiteral("comm.set"))) << why.toStdString();
    }
}

// A comma and a line end both separate fields, so "4,19200" and "26\r\n9600" each give a port and
// a rate. The two have different limits: 40000 is refused as a port while 100000 is taken as a
// rate. The literals with hex escapes are split before a digit, since "\x80" directly followed by
// 5 would be read as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadComm,
    ::testing::Values(CommCase{"4,19200\r\n", true, 4, 19200}, CommCase{"3,9600", true, 3, 9600},
                      CommCase{"26\r\n9600\r\n", true, 26, 9600},
                      CommCase{" 5 , 38400 \r\n", true, 5, 38400},
                      CommCase{"4,100000\r\n", true, 4, 100000}, CommCase{nullptr, false, 0, 0},
                      CommCase{"", false, 0, 0}, CommCase{"4\r\n", false, 0, 0},
                      CommCase{"four,19200\r\n", false, 0, 0},
                      CommCase{"40000,19200\r\n", false, 0, 0},
                      CommCase{"4,19200.5\r\n", false, 0, 0},
                      // Only the first record is read; what follows it does not matter.
                      CommCase{"4,19200\r\n\"open\r\n", true, 4, 19200},
                      CommCase{"3,9600\r\nnoise, \"x\"y\r\n", true, 3, 9600},
                      CommCase{"26\r\n9600\r\n\"open\r\n", true, 26, 9600},
                      CommCase{"\"open\r\n4,19200\r\n", false, 0, 0},
                      // Blanks of hand editing, and the UTF-8 byte-order mark of an editor.
                      CommCase{"\xe3\x80\x80"
                               "5,\xc2\xa0"
                               "9600\r\n",
                               true, 5, 9600},
                      CommCase{"\xef\xbb\xbf"
                               "5,9600\r\n",
                               true, 5, 9600}));

TEST(ReadComm, ALongBadFieldIsQuotedOnlyInPart) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("comm.set"), "4," + QByteArray(100000, 'x') + "\r\n");
    QString why;
    EXPECT_FALSE(SettingsFiles::ReadComm(folder.path(), &why).has_value());
    EXPECT_TRUE(why.contains(QStringLiteral("comm.set"))) << why.toStdString();
    // The field has 100000 characters, so a reason that quoted it whole would be far over the
    // limit.
    EXPECT_LT(why.size(), 100) << why.left(200).toStdString();
}

TEST(ReadModSet, TakesFourIntegersAcrossCommasAndLines) {
    TempProgramFolder folder;
    // The fields are 1, 21, 20 and 1 whichever separator stands between them; the second is the
    // default station.
    folder.write(QStringLiteral("ModSet.set"), "1,21\r\n20\r\n1\r\n");
    QString why;
    const std::optional<ModSettings> mod = SettingsFiles::ReadModSet(folder.path(), &why);
    ASSERT_TRUE(mod.has_value()) << why.toStdString();
    EXPECT_EQ(mod->defaultStation(), 21);
}

TEST(ReadModSet, RefusesAFileWithTooFewFields) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("ModSet.set"), "1,21,20\r\n");
    QString why;
    EXPECT_FALSE(SettingsFiles::ReadModSet(folder.path(), &why).has_value());
    EXPECT_TRUE(why.contains(QStringLiteral("ModSet.set")));
}

TEST(WriteComm, SavingTwiceLeavesOneRecord) {
    TempProgramFolder folder;
    QString why;
    ASSERT_TRUE(SettingsFiles::WriteComm(folder.path(), {3, 9600}, &why));
    ASSERT_TRUE(SettingsFiles::WriteComm(folder.path(), {5, 38400}, &why));
    // Appending would leave "3,9600" in front, and ReadComm, which takes the first record, would
    // go on giving the old port.
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("5,38400\r\n"));
}

}  // namespace
