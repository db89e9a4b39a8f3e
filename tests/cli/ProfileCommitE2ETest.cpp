// recorder-cli profile apply when a group's update command is refused, unanswered, or cut
// off by a job stopped midway: the next apply sends it again even though the rows read back
// equal; and the baud code, which moves the line, only after everything else was verified.
#include "ProfileLineFixture.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace {

struct CommitFault {
    // Becomes the end of the test's name through the generator below, so it may hold only letters,
    // digits and underscores.
    const char* name;
    const char* fault;  // on coil 1, the update of "RS485轮循设备地址"
    // Text the first apply must print; it tells a refusal, which the recorder answered, from a
    // command whose fate is unknown.
    const char* told;
    const char* coilCount;  // how often the recorder took the coil up by the end
};

class ACommitNotConfirmed : public ProfileOnALine,
                            public ::testing::WithParamInterface<CommitFault> {};

// Four runs in a row: an apply under the fault, a diff, an apply on the healthy line and a last
// diff. The rows are already written after the first run, so comparing registers alone would find
// nothing left to do; the second and third runs show that the outstanding commit is remembered
// from one run to the next.
TEST_P(ACommitNotConfirmed, IsSentAgainByTheNextApply) {
    ASSERT_TRUE(sim.command(QStringLiteral("fault %1 on coil 1").arg(GetParam().fault)));
    const CliResult first = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(first.exitCode, 5) << first.errText().toStdString();
    EXPECT_TRUE(first.errText().contains(QString::fromUtf8(GetParam().told)))
        << first.errText().toStdString();
    EXPECT_TRUE(first.errText().contains(
        QStringLiteral("再次运行“recorder-cli profile apply %1”").arg(path)));
    EXPECT_FALSE(first.errText().contains(QStringLiteral("未提交（没有发送更新命令）")))
        << "the command was sent";
    EXPECT_FALSE(first.errText().contains(QStringLiteral("已写入 5 行并提交")));
    EXPECT_TRUE(first.errText().contains(
        QStringLiteral("已写入 5 行，读回的值与配置一致，但上面的组没有确认提交。")))
        << first.errText().toStdString();
    // The refusal has no count of its own, so it has to be lifted here for the second apply to get
    // through.
    ASSERT_TRUE(sim.command(QStringLiteral("fault off")));

    const CliResult diff = cli.run({"profile", "diff", path, "--station", "22", "--fast"});
    // Exit code 5 covers a waiting commit as well as differing rows. Standard output lists rows
    // only and therefore stays empty, while the group is named on standard error.
    EXPECT_EQ(diff.exitCode, 5) << "the rows read equal, but a group waits for its commit";
    EXPECT_TRUE(diff.out.isEmpty());
    EXPECT_TRUE(diff.errText().contains(QStringLiteral("RS485轮循设备地址")))
        << diff.errText().toStdString();
    // Called only to empty the trace: the writes of the first apply would otherwise be counted
    // with those of the second.
    functionsSent();

    const CliResult again = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(again.exitCode, 0) << again.errText().toStdString();
    EXPECT_TRUE(
        again.errText().contains(QStringLiteral("上次没有确认提交的组已提交：RS485轮循设备地址。")))
        << again.errText().toStdString();
    // Kept in a variable because looking takes the lines out of the trace; a second call would
    // find none of them.
    const QList<int> sent = functionsSent();
    EXPECT_EQ(sent.count(6), 0) << "nothing differs";
    EXPECT_EQ(sent.count(5), 1) << "the one group's update, and no other";
    // Asks for the value the recorder works with, not the one in the register: that was 9 before
    // this apply, and only the update command carries it over.
    EXPECT_EQ(show(QStringLiteral("committed 44 station 22")), QStringLiteral("9"));
    EXPECT_EQ(show(QStringLiteral("coil 1 station 22")), QString::fromUtf8(GetParam().coilCount));

    // A clean exit here means the reminder is gone too, not just that the rows are equal.
    const CliResult last = cli.run({"profile", "diff", path, "--station", "22", "--fast"});
    EXPECT_EQ(last.exitCode, 0) << last.errText().toStdString();
}

// The counts follow from where each fault strikes. A refused command is not taken up, so only the
// second apply's counts: 0 + 1 = 1. With the damaged answer the recorder did take the first
// command up and only its reply was lost, so sending it again gives 1 + 1 = 2. Repeating the
// update is accepted as the price of not knowing.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ACommitNotConfirmed,
    ::testing::Values(CommitFault{"refused", "exception 4",
                                  "设备拒绝了“RS485轮循设备地址”的更新命令（异常应答（代码 4））",
                                  "1"},
                      CommitFault{"echo_lost", "badcrc times 1",
                                  "“RS485轮循设备地址”的更新命令没有得到确认", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first apply makes station 22 equal to the file, so the second has no row to write and every
// update it sends is owed to --commit-all alone.
TEST_F(ProfileOnALine, CommitAllSendsEveryGroupsUpdate) {
    const CliResult apply = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    ASSERT_EQ(apply.exitCode, 0) << apply.errText().toStdString();
    // Drops the first apply's five writes and its updates from the trace before the counted run.
    functionsSent();
    const CliResult all =
        cli.run({"profile", "apply", path, "--station", "22", "--fast", "--commit-all"});
    EXPECT_EQ(all.exitCode, 0) << all.errText().toStdString();
    const QList<int> sent = functionsSent();
    EXPECT_EQ(sent.count(6), 0);
    EXPECT_EQ(sent.count(5), 6) << "five groups and box 80";
    EXPECT_TRUE(all.errText().contains(QStringLiteral("没有改动的组也已提交：传感器类型、")))
        << all.errText().toStdString();
}

// Whether the simulator's trace holds station 22's switching of coil 1 (16 05 00 01).
bool CoilOneSent(const QStringList& lines) {
    for (const QString& line : lines) {
        // The station stands twice, in decimal as the simulator names it and in hex as the first
        // byte of the request (22 is 0x16). Function 05 and coil 00 01 follow.
        if (line.startsWith(QLatin1String("request 22 16 05 00 01"))) return true;
    }
    return false;
}

// Started through QProcess because cli.run comes back only with a finished result, and this apply
// has to be stopped halfway.
TEST_F(ProfileOnALine, AnApplyKilledBeforeTheCommitCommitsOnTheNextRun) {
    // The update command gets no answer: the apply waits for it when it is killed.
    ASSERT_TRUE(sim.command(QStringLiteral("fault silent on coil 1")));
    QProcess process;
    process.setWorkingDirectory(cli.folder.path());
    process.start(cli.folder.filePath(QStringLiteral("recorder-cli")),
                  {"profile", "apply", path, "--station", "22"});
    ASSERT_TRUE(process.waitForStarted());
    bool reached = false;
    const QDeadlineTimer deadline(60000);
    // Ends when the command is seen, after 60 seconds, or when the program exits by itself; in the
    // last two cases the assertion below prints what the program said.
    while (!reached && !deadline.hasExpired() && process.state() == QProcess::Running) {
        show(QStringLiteral("coil 0"));  // every request traced before is printed by now
        reached = CoilOneSent(sim.output());
        // Serves as the pause between two looks and lets QProcess notice that the program has
        // ended, which the loop's condition relies on.
        process.waitForFinished(50);
    }
    ASSERT_TRUE(reached) << process.readAllStandardError().toStdString();
    // The program gets no chance to tidy up or save anything now, so whatever the next apply needs
    // must have been kept before this point.
    process.kill();
    // The old process has to be gone before another one uses the same line.
    process.waitForFinished();
    ASSERT_TRUE(sim.command(QStringLiteral("fault off")));
    EXPECT_EQ(show(QStringLiteral("register 44 station 22")), QStringLiteral("9"))
        << "the rows were written";

    const CliResult again = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(again.exitCode, 0) << again.errText().toStdString();
    EXPECT_EQ(show(QStringLiteral("committed 44 station 22")), QStringLiteral("9"));
}

// Register 45 is row 2 of group 1. One unconfirmed row there is enough to hold back the baud
// change, although --with-baud asks for it.
TEST_F(ProfileOnALine, TheBaudCodeIsLeftAloneAfterAnApplyThatFailed) {
    ASSERT_TRUE(edit("\"baudCode\": 4,", "\"baudCode\": 2,"));
    ASSERT_TRUE(sim.command(QStringLiteral("fault exception 4 on write 45")));
    const CliResult apply =
        cli.run({"profile", "apply", path, "--station", "22", "--fast", "--with-baud"});
    EXPECT_EQ(apply.exitCode, 5);
    EXPECT_TRUE(apply.errText().contains(
        QStringLiteral("波特率代码没有修改：配置没有全部写入、提交并读回核对一致。")))
        << apply.errText().toStdString();
    // The code reads 2 before and after a change in these tests, so the rate is what tells: "any"
    // means untouched, 9600 would mean the write was made.
    EXPECT_EQ(show(QStringLiteral("baud station 22")), QStringLiteral("code 2 rate any"))
        << "the line stays at its rate for the retry";
}

// The opposite case to the one above: all rows are written and committed, and only the baud write
// fails. The exit code is still 5, but the success of the rows is reported separately.
TEST_F(ProfileOnALine, ARefusedBaudWriteIsNamedAndTheRowsCountedWithoutIt) {
    ASSERT_TRUE(edit("\"baudCode\": 4,", "\"baudCode\": 2,"));
    // 0A04: the baud register of the current code 4
    ASSERT_TRUE(sim.command(QStringLiteral("fault exception 4 on write 2564")));
    const CliResult apply =
        cli.run({"profile", "apply", path, "--station", "22", "--fast", "--with-baud"});
    EXPECT_EQ(apply.exitCode, 5);
    const QString told = apply.errText();
    EXPECT_TRUE(told.contains(QStringLiteral("已写入 5 行并提交，读回后设备与配置一致。")))
        << told.toStdString();
    EXPECT_TRUE(
        told.contains(QStringLiteral("设备拒绝修改波特率代码（异常应答（代码 4））：它仍以 "
                                     "19200 bit/s 通讯。")))
        << told.toStdString();
    // The baud code is no row: five rows were written, and the attempt on the code must not make
    // it six.
    EXPECT_FALSE(told.contains(QStringLiteral("已写入 6 行")));
}

TEST_F(ProfileOnALine, SaveRefusesABlankIntervalCellThatApplyWouldRefuse) {
    ASSERT_TRUE(sim.command(QStringLiteral("set 116 65535 station 21")));
    // A new name, since the fixture has already saved a.json; only then does the missing file at
    // the end prove that nothing was written.
    const QString blank = cli.folder.filePath(QStringLiteral("blank.json"));
    const CliResult save = cli.run({"profile", "save", blank, "--station", "21", "--fast"});
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_TRUE(save.errText().contains(
        QStringLiteral("设备中“记录时间间隔”的值为 65535（从未写过的存储单元）")))
        << save.errText().toStdString();
    EXPECT_FALSE(QFile::exists(blank));
}

}  // namespace
