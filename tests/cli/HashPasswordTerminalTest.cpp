/*
 * Runs hash-password with its standard input on a pseudo-terminal and checks that it prompts
 * twice, keeps the password off the screen and leaves the echo on. Terminal holds both ends: the
 * child opens the slave by its name, while the test types and listens on the master. WaitForPrompt
 * must see each prompt on standard error before the next line is typed.
 */
#include "CliProcess.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// A pseudo-terminal for the child's standard input; the test types on its master side.
class Terminal {
public:
    Terminal() { EXPECT_EQ(openpty(&master_, &slave_, name_, nullptr, nullptr), 0); }
    ~Terminal() {
        close(master_);
        close(slave_);
    }
    QString slaveName() const { return QString::fromLocal8Bit(name_); }
    void type(const char* text) const {
        EXPECT_EQ(write(master_, text, strlen(text)), ssize_t(strlen(text)));
    }
    /// What the terminal shows back within ms.
    QByteArray shown(int ms) const {
        // Each poll waits up to ms afresh, so reading ends after ms of silence, not after ms in
        // all.
        QByteArray bytes;
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, ms) > 0) {
            char buffer[256];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            bytes.append(buffer, got);
        }
        return bytes;
    }
    // The test keeps its own slave descriptor open, so the settings can still be read once the
    // child has ended.
    bool echoes() const {
        termios settings{};
        tcgetattr(slave_, &settings);
        return (settings.c_lflag & ECHO) != 0;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    char name_[256] = {};
};

// Searches everything gathered so far, so a prompt split over two reads is still found. False
// means that no new output came.
bool WaitForPrompt(QProcess& process, const QByteArray& prompt, QByteArray& err) {
    while (!err.contains(prompt)) {
        if (!process.waitForReadyRead(5000)) return false;
        err += process.readAllStandardError();
    }
    return true;
}

TEST(HashPasswordOnATerminal, AsksTwiceWithoutEchoAndTurnsTheEchoBackOn) {
    CliInstall cli;
    Terminal terminal;
    ASSERT_TRUE(terminal.echoes());
    QProcess process;
    process.setStandardInputFile(terminal.slaveName());
    process.start(
        cli.folder.filePath(QStringLiteral("recorder-cli")),
        {QStringLiteral("hash-password"), QStringLiteral("--user"), QStringLiteral("op")});
    ASSERT_TRUE(process.waitForStarted());
    // waitForReadyRead watches the current read channel, standard output unless changed; the
    // prompts come on standard error.
    process.setReadChannel(QProcess::StandardError);
    QByteArray err;
    ASSERT_TRUE(WaitForPrompt(process, QStringLiteral("密码（要输入两次）：").toUtf8(), err))
        << err.data();
    terminal.type("s3cret\n");
    ASSERT_TRUE(WaitForPrompt(process, QStringLiteral("再输入一次密码：").toUtf8(), err))
        << err.data();
    terminal.type("s3cret\n");
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << err.data();
    EXPECT_FALSE(terminal.shown(200).contains("s3cret")) << "the password was echoed";
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("\"op\",\"$argon2id$"));
    EXPECT_TRUE(terminal.echoes());
}

}  // namespace
