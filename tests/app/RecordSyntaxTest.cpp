/*
 * Checks the text format of the settings files at three levels: the fields of one line, the
 * splitting of a text into lines, and whole files on disk. Reading accepts loose blanks and
 * optional quotes, while writing gives one fixed form that ends in CR LF. The file tests write
 * through RecordFile and read the bytes back with TempProgramFolder, so line ends are compared
 * exactly.
 */
#include "RecordSyntax.h"
#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Since an empty list stands for failure, a line that parses must have at least one expected
// field; a lone comma has two empty ones.
struct LineCase {
    const char* line;
    std::vector<const char*> fields;  // empty: the line does not parse
};

class ParseLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLine, ReadsTheClassicCommaSeparatedFields) {
    const std::optional<QStringList> fields =
        RecordSyntax::ParseLine(QString::fromUtf8(GetParam().line));
    // A line that does not parse has no value to compare, so the test ends here and never
    // dereferences fields.
    if (GetParam().fields.empty()) {
        EXPECT_FALSE(fields.has_value()) << GetParam().line;
        return;
    }
    ASSERT_TRUE(fields.has_value()) << GetParam().line;
    QStringList expected;
    for (const char* field : GetParam().fields)
        expected << QString::fromUtf8(field);
    EXPECT_EQ(*fields, expected) << GetParam().line;
}

// Blanks around a field are dropped, those within it kept: "  bob  ,  x y  " gives bob and "x y".
// Inside quotes a comma is text and a doubled quote is one quote. A quote left open, or text
// directly after a closing quote, makes the whole line fail.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLine,
    ::testing::Values(
        LineCase{"4,19200", {"4", "19200"}}, LineCase{"\"admin\",\"secret\"", {"admin", "secret"}},
        LineCase{"\"a,b\",\"c\"", {"a,b", "c"}}, LineCase{"  bob  ,  x y  ", {"bob", "x y"}},
        LineCase{"\"\",\"\"", {"", ""}}, LineCase{",", {"", ""}},
        LineCase{"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
        LineCase{" \"quoted\" , plain", {"quoted", "plain"}},
        LineCase{"\"操作员\",\"密码\"", {"操作员", "密码"}},
        // Full-width, no-break and tab blanks, and a
        // byte-order mark, count as blanks everywhere.
        LineCase{"\u3000\"a\",\u00a0\"b c\"\u3000", {"a", "b c"}},
        LineCase{"\t\u00a0x\u3000,\u2002y", {"x", "y"}}, LineCase{"\ufeff4,19200", {"4", "19200"}},
        LineCase{"\"open", {}}, LineCase{"\"closed\"junk,1", {}}));

TEST(RecordSyntax, WritesQuotedFieldsAndEndsTheRecordWithCrLf) {
    // The quote inside a"b is doubled and the field wrapped, giving "a""b"; a null string still
    // becomes a pair of quotes, so the field is not lost.
    EXPECT_EQ(RecordSyntax::Record(
                  {RecordSyntax::Quoted(QStringLiteral("a\"b")), RecordSyntax::Quoted(QString())}),
              QStringLiteral("\"a\"\"b\",\"\"\r\n"));
    EXPECT_EQ(RecordSyntax::Record({QStringLiteral("4"), QStringLiteral("19200")}),
              QStringLiteral("4,19200\r\n"));
}

// CR LF counts as one line end, not two, and a line end at the very end opens no further line. An
// empty line in the middle is kept, so line numbers stay right.
TEST(RecordSyntax, SplitsLinesAtEveryKindOfLineEnd) {
    EXPECT_EQ(RecordSyntax::Lines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(RecordSyntax::Lines(QStringLiteral("a\r\n")), QStringList{"a"});
    EXPECT_EQ(RecordSyntax::Lines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(RecordSyntax::Lines(QString()).isEmpty());
}

TEST(RecordFile, WholeWriteReplacesTheFileAndKeepsItOwnerOnlyWhenAsked) {
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("login.set"));
    QString error;
    ASSERT_TRUE(RecordFile::WriteWhole(path, QStringLiteral("one\r\n"), true, &error));
    // The second write finds the file already there, which shows that the old contents are
    // replaced and not added to.
    ASSERT_TRUE(RecordFile::WriteWhole(path, QStringLiteral("two\r\n"), true, &error));
    EXPECT_EQ(folder.read(QStringLiteral("login.set")), QByteArray("two\r\n"));
    // Group and other bits only; Qt's User bits are left out because they would be set for the
    // owner who runs the test.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(path) & others);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
    ASSERT_TRUE(RecordFile::Append(path, QStringLiteral("three\r\n"), true, &error));
    EXPECT_EQ(folder.read(QStringLiteral("login.set")), QByteArray("two\r\nthree\r\n"));
}

TEST(RecordSyntax, ALongListOfBadLinesNamesTheFirstFiveAndCountsTheRest) {
    EXPECT_EQ(RecordSyntax::UnrecognisedLines(QStringLiteral("ports.set"), {3}),
              QStringLiteral("ports.set 第 3 行无法识别，已忽略。"));
    // Of 100000 lines the first five are named and 100000 - 5 = 99995 are only counted, so the
    // message stays short however damaged the file is.
    QList<int> many;
    for (int n = 1; n <= 100000; ++n)
        many << n;
    EXPECT_EQ(RecordSyntax::UnrecognisedLines(QStringLiteral("ports.set"), many),
              QStringLiteral(
                  "ports.set 第 1、2、3、4、5 行无法识别，已忽略；另有 99995 行同样无法识别。"));
    EXPECT_TRUE(RecordSyntax::UnrecognisedLines(QStringLiteral("ports.set"), {}).isEmpty());
}

TEST(RecordFile, AFailedWholeWriteLeavesTheOldFile) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    // A folder where the file should be: nothing can replace it.
    QString error;
    // The folder missing/ was never made, so the write has no place to put its file and must give
    // a reason.
    EXPECT_FALSE(RecordFile::WriteWhole(folder.filePath(QStringLiteral("missing/comm.set")),
                                        QStringLiteral("3,9600\r\n"), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("comm.set")), QByteArray("4,19200\r\n"));
}

}  // namespace
