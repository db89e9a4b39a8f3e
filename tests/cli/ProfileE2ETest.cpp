// recorder-cli profile against two stations of the simulator: one set-up saved from station
// 21 and applied to station 22, a write refused on one register, a dry run, a file edited by
// hand.
#include "ProfileLineFixture.h"

namespace {

// The whole round: diff, apply, diff. The fixture has already saved station 21, so the first diff
// shows exactly the registers set there, and the last must show none.
TEST_F(ProfileOnALine, SavedFromOneStationAppliedToAnotherReadsBackEqual) {
    const CliResult diff = cli.run({"profile", "diff", path, "--station", "22", "--fast"});
    // Differences give exit code 5. The columns are the row's key, its register, the station's
    // value, the file's value and the label: register 44 holds 1 at station 22 and 9 in the file.
    EXPECT_EQ(diff.exitCode, 5);
    // Each row named as the file names it: group 1 is "RS485轮循设备地址", group 3 the
    // multipliers, rows from 1.
    EXPECT_EQ(Lines(diff.out),
              QStringList({"group 1 row 1\t44\t1\t9\tRS485轮循设备地址 第1行",
                           "group 1 row 2\t45\t2\t8\tRS485轮循设备地址 第2行",
                           "group 3 row 7\t90\t1\t5\t测点数据倍率 测点7",
                           "polledDevices\t104\t20\t12\tRS485 MODBUS-RTU轮循设备总数",
                           "recordInterval\t116\t59\t300\t记录时间间隔"}));

    const CliResult apply = cli.run({"profile", "apply", path, "--station", "22"});
    EXPECT_EQ(apply.exitCode, 0) << apply.errText().toStdString();
    // Standard output is kept for rows that differ; the report of success goes to standard error.
    EXPECT_TRUE(apply.out.isEmpty()) << apply.outText().toStdString();
    EXPECT_TRUE(
        apply.errText().contains(QStringLiteral("已写入 5 行并提交，读回后设备与配置一致。")))
        << apply.errText().toStdString();
    // The trace reaches back to the set-up and so includes the diff, but that adds no function 5
    // or 6 to the counts. Five rows need only three updates: 44 and 45 share that of group 1, 90
    // takes that of group 3, and box 80 has the third.
    const QList<int> sent = functionsSent();
    EXPECT_EQ(sent.count(6), 5) << "only the five rows that differ are written";
    EXPECT_EQ(sent.count(5), 3) << "one update for each group changed and one for box 80";

    const CliResult again = cli.run({"profile", "diff", path, "--station", "22", "--fast"});
    EXPECT_EQ(again.exitCode, 0) << again.outText().toStdString();
    EXPECT_TRUE(again.out.isEmpty());
    // Compares what station 22 works with against what station 21 was set to. Reading station 22's
    // plain registers would pass even if no update had been sent.
    for (const char* reg : {"44", "45", "90", "104"}) {
        EXPECT_EQ(show(QStringLiteral("committed %1 station 22").arg(reg)),
                  show(QStringLiteral("register %1 station 21").arg(reg)))
            << "register " << reg << " is the recorder's working value";
    }
}

// Row 1 of the group is written and row 2 refused. Sending the update would put half a group to
// work, so it is withheld for this group only.
TEST_F(ProfileOnALine, AWriteRefusedOnOneRegisterLeavesItsGroupUncommittedAndNamed) {
    ASSERT_TRUE(sim.command(QStringLiteral("fault exception 4 on write 45")));
    const CliResult apply = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(apply.exitCode, 5);
    EXPECT_TRUE(apply.errText().contains(
        QStringLiteral("未提交（有一行没有得到确认，没有发送更新命令）：RS485轮循设备地址。")))
        << apply.errText().toStdString();
    EXPECT_TRUE(apply.errText().contains(QStringLiteral("设备没有确认：RS485轮循设备地址 第2行")));
    EXPECT_FALSE(apply.errText().contains(QStringLiteral("一致。")));
    // Row 1 is not listed, as its register already holds the file's 9; only the refused row still
    // differs.
    EXPECT_EQ(Lines(apply.out), QStringList{"group 1 row 2\t45\t2\t8\tRS485轮循设备地址 第2行"});
    EXPECT_EQ(show(QStringLiteral("coil 1 station 22")), QStringLiteral("0"));
    EXPECT_EQ(show(QStringLiteral("committed 44 station 22")), QStringLiteral("1"))
        << "the row written in the refused group is not taken up";
    EXPECT_EQ(show(QStringLiteral("committed 90 station 22")), QStringLiteral("5"))
        << "the other groups are committed";
}

// A dry run answers like a diff, with exit code 5 and the five rows.
TEST_F(ProfileOnALine, ADryRunSendsNoWrite) {
    const CliResult dry =
        cli.run({"profile", "apply", path, "--station", "22", "--dry-run", "--fast"});
    EXPECT_EQ(dry.exitCode, 5);
    EXPECT_EQ(Lines(dry.out).size(), 5);
    const QList<int> sent = functionsSent();
    // Without this the next check would also pass on an empty trace, 0 being equal to 0.
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.count(3), sent.size()) << "reads only";
    EXPECT_EQ(show(QStringLiteral("register 44 station 22")), QStringLiteral("1"));
}

// Two applies of the same edited file, first without and then with --with-baud, so the option
// alone accounts for the changed rate.
TEST_F(ProfileOnALine, TheBaudCodeIsChangedOnlyWhenAskedAndLast) {
    // Saved at 19200, code 4.
    ASSERT_TRUE(edit("\"baudCode\": 4,", "\"baudCode\": 2,"));

    const CliResult plain = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(plain.exitCode, 0) << plain.errText().toStdString();
    EXPECT_EQ(show(QStringLiteral("baud station 22")), QStringLiteral("code 2 rate any"))
        << "the code is information unless asked";
    const CliResult baud =
        cli.run({"profile", "apply", path, "--station", "22", "--fast", "--with-baud"});
    EXPECT_EQ(baud.exitCode, 0) << baud.errText().toStdString();
    EXPECT_TRUE(baud.errText().contains(QStringLiteral("9600 bit/s")))
        << baud.errText().toStdString();
    EXPECT_EQ(show(QStringLiteral("baud station 22")), QStringLiteral("code 2 rate 9600"));
    // Function 6 is a single register write. Nothing may follow it, because the station then talks
    // at another rate.
    EXPECT_EQ(functionsSent().back(), 6) << "the baud change goes last";
}

TEST_F(ProfileOnALine, AFileEditedByHandIsRefusedWithTheRowNamedAndNothingSent) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Group 1 "RS485轮循设备地址" row 2 holds 8; the edit makes it no register value.
    const qsizetype group = text.indexOf("\"group\": 1");
    // Searched from the group onwards, since the same text may stand in an earlier group.
    const qsizetype row = text.indexOf("\"2\": 8,", group);
    // Also catches a text that was not found: indexOf then gives -1, which is not greater than the
    // group's position.
    ASSERT_GT(row, group);
    // The 7 is the length of the piece replaced, from its first quote to the comma. A register
    // holds 16 bits, so 80000 is beyond its limit of 65535.
    text.replace(row, 7, "\"2\": 80000,");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    const CliResult apply = cli.run({"profile", "apply", path, "--station", "22", "--fast"});
    EXPECT_EQ(apply.exitCode, 1);
    EXPECT_TRUE(apply.errText().contains(QStringLiteral("“RS485轮循设备地址 第2行”的值 80000")))
        << apply.errText().toStdString();
    EXPECT_TRUE(apply.errText().contains(QStringLiteral("什么都没有发送")));
    // Not even a read went out: the file is checked before the line is used.
    EXPECT_TRUE(functionsSent().isEmpty());

    // Half of the text leaves the JSON without its end. That is reported as damage with exit code
    // 1, apart from the 5 for differences.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.left(text.size() / 2));
    file.close();
    const CliResult damaged = cli.run({"profile", "diff", path, "--station", "22"});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.errText().contains(QStringLiteral("已损坏")))
        << damaged.errText().toStdString();
}

}  // namespace
