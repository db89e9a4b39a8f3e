/*
 * Runs the read command against a simulated recorder and checks what it prints and how it exits.
 * The fixture pins three live values before each test, so their text in the CSV line is known,
 * while the other values are checked for their form only. Further tests cover a device path given
 * as the port, one read without an answer, and a program folder other than the executable's.
 */
#include "CliLineFixture.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace {

class ReadOnALine : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(startSimulator());
        // Live values 1 to 3 pinned: 2500, no sensor, and 40001 (negative).
        for (const char* pin : {"set 0 2500", "set 1 65535", "set 2 40001"})
            ASSERT_TRUE(sim.command(QString::fromUtf8(pin)));
    }
};

QStringList Lines(const QByteArray& out) {
    // Dropping empty parts keeps the line end after the last record from counting as one more
    // line.
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(ReadOnALine, EveryIntervalGivesACsvLineOfTheTwentyValues) {
    const CliResult result = cli.run({"read", "--interval", "600", "--count", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    const QStringList lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 3) << result.outText().toStdString();
    static const QRegularExpression value(QStringLiteral("^-?[0-9]{2,}\\.[0-9]{2}$"));
    QDateTime previous;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(','));
        // The time, the station and the twenty values.
        ASSERT_EQ(fields.size(), 22) << line.toStdString();
        const QDateTime time =
            QDateTime::fromString(fields[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(time.isValid()) << line.toStdString();
        // Equal times are allowed because the text carries whole seconds only; the first line has
        // no predecessor to compare with.
        EXPECT_TRUE(!previous.isValid() || previous <= time);
        previous = time;
        EXPECT_EQ(fields[1], QStringLiteral("21"));
        // Values are hundredths in 16 bits: 2500 gives 25.00, and 40001 stands for 40001 - 65536 =
        // -25535, which gives -255.35. The 65535 of a missing sensor is printed as 00.00, not as
        // -0.01.
        EXPECT_EQ(fields.mid(2, 3), QStringList({"25.00", "00.00", "-255.35"}));
        for (const QString& field : fields.mid(2))
            EXPECT_TRUE(value.match(field).hasMatch()) << field.toStdString();
    }
}

TEST_F(ReadOnALine, ADevicePathServesAsThePort) {
    const CliResult result = cli.run({"read", "--port", sim.linkPath(), "--station", "21"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_EQ(Lines(result.out).size(), 1);
}

TEST_F(ReadOnALine, AnUnansweredReadIsReportedAndTheOthersStillGiveTheirLines) {
    // The second of three reads goes unanswered.
    ASSERT_TRUE(sim.command(QStringLiteral("spoil silent 1 1")));
    const CliResult result = cli.run({"read", "--interval", "0", "--count", "3"});
    // One failed read decides the exit code, yet the reads after it are still made. It leaves no
    // line in the output, only a message with its position.
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(Lines(result.out).size(), 2);
    EXPECT_TRUE(result.errText().contains(QStringLiteral("第 2 次读取")))
        << result.errText().toStdString();
}

// Only the folder's own ports.set leads to the simulator, so a successful read proves which of the
// two was used.
TEST_F(ReadOnALine, AGivenFolderIsTheProgramFolderMadeWithTheDeliveredFiles) {
    // Beside the executable port 4 leads nowhere; the service's own folder names the line.
    cli.folder.write(QStringLiteral("ports.set"), "4,\"/dev/no-such-recorder\"\r\n");
    ASSERT_TRUE(QDir(cli.folder.path()).mkdir(QStringLiteral("service")));
    cli.folder.write(QStringLiteral("service/comm.set"), "7,19200\r\n");
    cli.folder.write(QStringLiteral("service/ports.set"),
                     QStringLiteral("7,\"%1\"\r\n").arg(sim.linkPath()).toUtf8());

    const CliResult result = cli.run({"read", "--folder", "service"});
    ASSERT_EQ(result.exitCode, 0) << result.errText().toStdString();
    EXPECT_EQ(Lines(result.out).size(), 1);
    // A file already there keeps its content, while ModSet.set, which the test did not put there,
    // must appear with the same content as the one beside the executable.
    EXPECT_EQ(cli.folder.read(QStringLiteral("service/comm.set")), "7,19200\r\n");
    EXPECT_EQ(cli.folder.read(QStringLiteral("service/ModSet.set")),
              cli.folder.read(QStringLiteral("ModSet.set")));
}

}  // namespace
