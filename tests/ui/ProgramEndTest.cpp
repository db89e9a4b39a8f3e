#include "PasswordHash.h"
#include "QtSerialPort.h"
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

/// Reads the user's next line of output; empty when the process ended or said nothing in time.
QString NextLine(QProcess& process, QDeadlineTimer deadline) {
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired()) return {};
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

/// Whether another program could open the device now, as recorder-cli would.
bool DeviceIsFree(const QString& device) {
    QtSerialPort other([&device](int) { return device; });
    other.setPortNumber(0);
    other.setBaudRate(19200);
    const bool opened = other.open();
    other.close();
    return opened;
}

// The program as a process of its own, logged into and used by a scripted user, against the
// simulator on COM4.
TEST(ProgramEnd, ClosingTheMainWindowWithBothSideWindowsOpenEndsTheProgramAndFreesThePort) {
    TempProgramFolder folder;
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start(folder.filePath(QStringLiteral("recorder.pty")),
                          {QStringLiteral("--station"), QStringLiteral("21")}))
        << sim.why().toStdString();
    folder.write(QStringLiteral("ports.set"),
                 QStringLiteral("4,\"%1\"\r\n").arg(sim.linkPath()).toUtf8());
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    folder.write(QStringLiteral("login.set"),
                 QStringLiteral("\"admin\",\"%1\"\r\n")
                     .arg(*PasswordHash::Hash(QStringLiteral("s3cret")))
                     .toUtf8());
    folder.write(QStringLiteral("startlogin.set"), "\"\",\"\"\r\n");

    QProcess user;
    user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    user.start(QStringLiteral(SCRIPTED_USER_PATH), {folder.path()});
    ASSERT_TRUE(user.waitForStarted(10000)) << user.errorString().toStdString();
    // Bounds only: on a loaded machine each step ends as soon as its event comes.
    ASSERT_EQ(NextLine(user, QDeadlineTimer(60000)), QStringLiteral("side windows open"));
    EXPECT_FALSE(DeviceIsFree(sim.linkPath())) << "the program holds its port while it runs";

    user.write("close\n");
    const QString ended = NextLine(user, QDeadlineTimer(30000));
    const bool finished = user.waitForFinished(30000);
    if (!finished) user.kill();
    EXPECT_EQ(ended, QStringLiteral("ended 0")) << "closing the main window ends the run";
    ASSERT_TRUE(finished) << "the process ends";
    EXPECT_EQ(user.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(user.exitCode(), 0);
    EXPECT_TRUE(DeviceIsFree(sim.linkPath()));
}

}  // namespace
