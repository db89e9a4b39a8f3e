// The simulator as a process: its link, its ready line, its commands and its trace.

#include "SimulatorFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

using SimProcessTest = SimulatorFixture;

// The link has to point at the very device named in the ready line, since a program opens the one
// and the simulator serves the other.
TEST_F(SimProcessTest, ReadyLineNamesTheDeviceTheLinkPointsAtAndSigtermRemovesTheLink) {
    startSimulator();
    EXPECT_TRUE(sim_.device().startsWith(QStringLiteral("/dev/pts/")))
        << sim_.device().toStdString();
    const QFileInfo link(linkPath());
    ASSERT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), sim_.device());

    EXPECT_EQ(sim_.stop(), 0);
    // Both checks are needed: exists() follows a link and is also false for one whose target is
    // gone, so only isSymLink() would notice a link left dangling.
    EXPECT_FALSE(QFileInfo(linkPath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(linkPath()));
}

// The target does not exist, like the terminal of a simulator that ended without removing its
// link. Such a link may be replaced; a regular file may not, as the next test shows.
TEST_F(SimProcessTest, StaleLinkIsReplaced) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/pts/99"), linkPath()));
    startSimulator();
    EXPECT_EQ(QFileInfo(linkPath()).symLinkTarget(), sim_.device());
}

TEST_F(SimProcessTest, RegularFileAtTheLinkPathIsRefusedAndKept) {
    folder_.write(QStringLiteral("recorder.pty"), "settings");
    EXPECT_FALSE(sim_.start(linkPath()));
    // stop() also gives the exit code of a process that has ended by itself. The content read next
    // shows that the file was neither replaced nor emptied.
    EXPECT_NE(sim_.stop(), 0);
    EXPECT_EQ(folder_.read(QStringLiteral("recorder.pty")), "settings");
}

TEST_F(SimProcessTest, BadArgumentsEndTheSimulatorWithoutALink) {
    // Values just past a bound, words in place of numbers, an unknown option and an option without
    // its value. 2850 records would need 2850 * 23 = 65550 input registers, more than the 65536
    // there are; 2849 still fit.
    const QStringList cases[] = {
        {QStringLiteral("--station"), QStringLiteral("0")},
        {QStringLiteral("--station"), QStringLiteral("248")},
        {QStringLiteral("--records"), QStringLiteral("2850")},
        {QStringLiteral("--records"), QStringLiteral("many")},
        {QStringLiteral("--speed")},
        {QStringLiteral("--station")},
        {QStringLiteral("--line-time"), QStringLiteral("--turnaround"), QStringLiteral("-1")},
        {QStringLiteral("--line-time"), QStringLiteral("--turnaround"), QStringLiteral("soon")},
        {QStringLiteral("--tcp"), QStringLiteral("65536")},
        {QStringLiteral("--mbtcp"), QStringLiteral("gateway")},
        {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--line-rate"),
         QStringLiteral("fast")},
    };
    for (const QStringList& arguments : cases) {
        // A process of its own for each row, so that every exit code belongs to one set of
        // arguments. Code 2 stands for bad arguments.
        SimulatorProcess sim;
        EXPECT_FALSE(sim.start(linkPath(), arguments)) << arguments.join(' ').toStdString();
        EXPECT_EQ(sim.stop(), 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(linkPath()));
    }
}

TEST_F(SimProcessTest, HelpPrintsTheUsageAndEndsWell) {
    for (const char* help : {"--help", "-h"}) {
        // Run as a plain QProcess to look at both output streams: help that was asked for goes to
        // standard output and is no error, so standard error stays empty and the code is 0.
        QProcess sim;
        sim.start(SimulatorProcess::executable(), {QString::fromLatin1(help)});
        ASSERT_TRUE(sim.waitForFinished(10000)) << help;
        EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim.exitCode(), 0) << help;
        EXPECT_TRUE(sim.readAllStandardOutput().startsWith("usage: recorder-sim [--link PATH]"));
        EXPECT_TRUE(sim.readAllStandardError().isEmpty());
    }
}

TEST_F(SimProcessTest, CommandsAreAnsweredOkOrErrorWithTheReason) {
    startSimulator();
    // One simulator gets them all in turn, so each must also be accepted in the mode the ones
    // before have left, such as silent, which stops answers on the line but not to commands.
    for (const char* good : {"normal", "silent", "late", "late 900", "late 400 4", "badcrc",
                             "exception", "exception 6", "garbage", "short", "record", "set 116 0",
                             "set 116 0 station 21", "fault silent on write 44 after 2 times 1",
                             "fault late 900 on record 3", "fault off record", "fault off"}) {
        EXPECT_TRUE(sim_.command(QString::fromLatin1(good)))
            << good << ": " << sim_.why().toStdString();
    }
    // Refused for different reasons: unknown words, missing or extra parts, numbers out of range
    // (65536 does not fit a register), registers that can't be set, and station 5, which this
    // simulator does not serve.
    for (const char* bad : {"loud", "late soon", "late 400 x", "exception 0", "exception 12",
                            "set 116", "set 116 65536", "set 121 5", "set 200 1", "record 2",
                            "fault normal", "fault silent on write", "set 116 0 station 5"}) {
        EXPECT_FALSE(sim_.command(QString::fromLatin1(bad))) << bad;
        EXPECT_TRUE(sim_.why().startsWith(QStringLiteral("error "))) << sim_.why().toStdString();
    }
}

TEST_F(SimProcessTest, TraceShowsEveryFrameAlsoThoseNotAnswered) {
    startSimulator({QStringLiteral("--trace")});
    RawLine line(linkPath());
    ASSERT_TRUE(line.isOpen());
    // 63 03 00 00 00 01 8C 48: station 99 (not served), read register 0.
    line.send("63 03 00 00 00 01 8C 48");
    // 15 03 00 13 00 01 76 DB: station 21, read register 19; answered, so the first is done.
    line.send("15 03 00 13 00 01 76 DB");
    ASSERT_EQ(line.receive(7).size(), 7);
    // The whole list is compared, so a missing, doubled or extra line would fail. The station is
    // written in decimal and the frame in hex: 99 is 63 and 21 is 15.
    EXPECT_EQ(sim_.output(), QStringList({QStringLiteral("request 99 63 03 00 00 00 01 8C 48"),
                                          QStringLiteral("request 21 15 03 00 13 00 01 76 DB")}));
}

}  // namespace
