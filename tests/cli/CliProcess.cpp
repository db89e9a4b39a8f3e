/*
 * Sets up a program folder that recorder-cli can run from, and runs it there as a child process.
 * The constructor must have filled the folder before run() is called. Trouble in either is
 * reported as a test failure, and run() still returns a result for the caller to look at.
 */
#include "CliProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

CliInstall::CliInstall() {
    const QString installed = folder.filePath(QStringLiteral("recorder-cli"));
    // EXPECT and not ASSERT, since the fatal form returns from the function and cannot be used in
    // a constructor.
    EXPECT_TRUE(QFile::copy(QStringLiteral(RECORDER_CLI_PATH), installed));
    QFile::setPermissions(installed, QFile::permissions(installed) | QFile::ExeOwner);
    // The library of the other commands goes beside it, where it opens them from.
    const QFileInfo commands(QStringLiteral(RECORDER_CLI_COMMANDS_PATH));
    EXPECT_TRUE(QFile::copy(commands.filePath(), folder.filePath(commands.fileName())));
    folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
    folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
}

CliResult CliInstall::run(const QStringList& arguments, const QByteArray& input,
                          int timeoutMs) const {
    QProcess process;
    // Relative file names land in the program folder, never in the build tree.
    process.setWorkingDirectory(folder.path());
    process.start(folder.filePath(QStringLiteral("recorder-cli")), arguments);
    CliResult result;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "recorder-cli did not start: " << process.errorString().toStdString();
        return result;
    }
    process.write(input);
    // Gives the child end of file, so a command reading its standard input to the end does not
    // wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << "recorder-cli did not end within " << timeoutMs << " ms";
        process.kill();
        process.waitForFinished();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // An exit code means something only after a normal end. A crashed or killed child gives -1, as
    // does one that never started.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}
