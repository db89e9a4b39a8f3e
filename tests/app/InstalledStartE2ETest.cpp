// The programs started from a read-only folder, as installed: their files go to the user's
// own program folder, and nothing is written beside the executables.
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// These two, with comm.set and ModSet.set, make up the four names that SetUp() counts.
const QStringList kExecutables = {QStringLiteral("recorder-cli"),
                                  QStringLiteral("recorder-companion")};

/// An installation under prefix/: the executables in bin/, the delivered files in
/// share/recorder-companion/, all read-only. root writes through modes, so for root it is a
/// tmpfs mounted again read-only; otherwise the folders lose their write bits.
class ReadOnlyInstall {
public:
    // Everything is copied while the prefix is still writable and only then locked. A step that
    // fails with a reason leaves ready_ false and the reason in whyNot_, which turns the tests
    // into skips instead of failures.
    ReadOnlyInstall() {
        prefix_ = root_.filePath(QStringLiteral("prefix"));
        QDir().mkpath(prefix_);
        const bool privileged = geteuid() == 0;
        // The mount has to come before the first copy, because a file system mounted over a filled
        // folder hides what is in it. Being root is not enough here: a container may refuse the
        // mount, and then errno gives the reason.
        if (privileged && ::mount("tmpfs", QFile::encodeName(prefix_).constData(), "tmpfs",
                                  MS_NOSUID | MS_NODEV, "size=512m") != 0) {
            whyNot_ = QStringLiteral(
                          "root needs a read-only mount, which is not permitted "
                          "here: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        // Recorded as soon as the mount stands, so the destructor detaches it even when a later
        // copy fails.
        mounted_ = privileged;
        QDir().mkpath(bin());
        QDir().mkpath(defaults());
        for (const QString& name : kExecutables) {
            const QString built = QDir(QStringLiteral(PROGRAM_DIR)).filePath(name);
            // QFile::copy carries the permissions over too, so the copies stay executable.
            if (!QFile::copy(built, QDir(bin()).filePath(name))) {
                whyNot_ = QStringLiteral("cannot copy %1").arg(built);
                return;
            }
        }
        // recorder-cli opens its other commands from the library folder, as installed.
        const QString commands = QDir(prefix_).filePath(QStringLiteral(RECORDER_CLI_COMMANDS_DIR));
        // Only the file name of the built library is kept; its folder under the prefix comes from
        // RECORDER_CLI_COMMANDS_DIR.
        const QFileInfo built(QStringLiteral(RECORDER_CLI_COMMANDS_PATH));
        if (!QDir().mkpath(commands) ||
            !QFile::copy(built.filePath(), QDir(commands).filePath(built.fileName()))) {
            whyNot_ = QStringLiteral("cannot copy %1").arg(built.filePath());
            return;
        }
        // A copy that fails here is not reported at once; it shows in SetUp(), where fewer than
        // four names are found.
        for (const char* name : {"comm.set", "ModSet.set"}) {
            QFile::copy(QDir(QStringLiteral(DELIVERED_DIR)).filePath(QLatin1String(name)),
                        QDir(defaults()).filePath(QLatin1String(name)));
        }
        if (mounted_) {
            // A remount changes the flags of the existing mount, so source, type and data stay
            // null. It sets the flags anew, which is why MS_NOSUID and MS_NODEV are given again
            // beside MS_RDONLY.
            if (::mount(nullptr, QFile::encodeName(prefix_).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
                whyNot_ = QStringLiteral("cannot mount read-only: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
        } else {
            // The execute bits stay, since without them the folders could not be entered nor the
            // programs in them started.
            const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadUser | QFileDevice::ExeUser;
            // Without its write bit a folder takes no new names and gives none up; the files
            // inside keep their own modes.
            for (const QString& folder : {defaults(), share(), bin(), prefix_})
                QFile::setPermissions(folder, readOnly);
        }
        ready_ = true;
    }
    // This body runs before root_ is destroyed, so by the time the temporary tree goes, the prefix
    // is no longer a mount point and its folders are writable again.
    ~ReadOnlyInstall() {
        // MNT_DETACH takes the mount out of the tree at once, even if a process still has
        // something open on it.
        if (mounted_) {
            ::umount2(QFile::encodeName(prefix_).constData(), MNT_DETACH);
        } else {
            const auto writable =
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
            // The reverse of the locking order, from the prefix down to the innermost folder.
            for (const QString& folder : {prefix_, bin(), share(), defaults()})
                QFile::setPermissions(folder, writable);
        }
    }
    // A copy would unmount or unlock the same prefix a second time.
    ReadOnlyInstall(const ReadOnlyInstall&) = delete;
    ReadOnlyInstall& operator=(const ReadOnlyInstall&) = delete;

    bool ready() const { return ready_; }
    const QString& whyNot() const { return whyNot_; }
    QString bin() const { return prefix_ + QStringLiteral("/bin"); }
    QString share() const { return prefix_ + QStringLiteral("/share"); }
    QString defaults() const { return share() + QStringLiteral("/recorder-companion"); }
    /// Every name under the prefix, so that a file written anywhere there shows.
    QStringList names() const {
        // Looks at the entries directly in bin() and defaults(), hidden ones included; a new
        // subfolder shows as one name. entryList sorts by name, so two calls on an unchanged
        // installation give equal lists and can be compared with ==.
        QStringList names;
        for (const QString& folder : {bin(), defaults()})
            for (const QString& name :
                 QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                names << QDir(folder).filePath(name);
        return names;
    }

private:
    // Declared first and so destroyed last; the prefix, and with it the mount point, lies inside
    // it.
    TempProgramFolder root_;
    QString prefix_;
    // True while a tmpfs lies on prefix_; it decides both how the installation is locked and how
    // that is undone.
    bool mounted_ = false;
    bool ready_ = false;
    QString whyNot_;
};

// Each test gets its own installation and its own home, so neither sees files that the other's
// program made.
class InstalledStart : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running, so no test works with a half-made
        // installation.
        if (!install.ready()) GTEST_SKIP() << install.whyNot().toStdString();
        installedNames = install.names();
        // Two executables and two delivered files. Without this check, an incomplete installation
        // would still compare equal to itself at the end of a test.
        ASSERT_EQ(installedNames.size(), 4);
        QDir().mkpath(home.path());
    }
    /// A user who never started the program: a fresh home, the configuration folder of the
    /// XDG default, no display.
    QProcessEnvironment freshUser() const {
        // Starts from the real environment, so that PATH and any library paths the programs need
        // stay in place.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        // Qt's offscreen platform lets the window program run without a display server.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    // Spelled out from the XDG default, which holds only because freshUser() removes
    // XDG_CONFIG_HOME.
    QString userFolder() const {
        return home.filePath(QStringLiteral(".config/recorder-companion"));
    }
    // Reads the source of the delivered files, not the installed copy; a file that cannot be
    // opened gives an empty array.
    QByteArray delivered(const char* name) const {
        QFile file(QDir(QStringLiteral(DELIVERED_DIR)).filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void expectTheDeliveredFilesInTheUsersFolder() const {
        for (const char* name : {"comm.set", "ModSet.set"}) {
            QFile file(QDir(userFolder()).filePath(QLatin1String(name)));
            // A failed ASSERT leaves only this helper; the calling test goes on to its remaining
            // checks.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            EXPECT_EQ(file.readAll(), delivered(name)) << name;
        }
    }

    ReadOnlyInstall install;
    TempProgramFolder home;
    QStringList installedNames;
};

TEST_F(InstalledStart, TheCommandLineDownloadsWithTheUsersFolder) {
    SimulatorProcess sim;
    const QString link = home.filePath(QStringLiteral("recorder.pty"));
    // The three records asked for here are the three line ends counted in records.txt below.
    ASSERT_TRUE(sim.start(link, {QStringLiteral("--records"), QStringLiteral("3")}))
        << sim.why().toStdString();

    QProcess cli;
    cli.setProcessEnvironment(freshUser());
    cli.setWorkingDirectory(home.path());
    cli.start(QDir(install.bin()).filePath(QStringLiteral("recorder-cli")),
              {QStringLiteral("download"), QStringLiteral("--port"), link, QStringLiteral("--txt"),
               home.filePath(QStringLiteral("records.txt"))});
    // False when the program never started as well as when it runs past 60 seconds, so the exit
    // code is only looked at after a real end.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    expectTheDeliveredFilesInTheUsersFolder();
    EXPECT_EQ(home.read(QStringLiteral("records.txt")).count("\r\n"), 3);
    EXPECT_EQ(install.names(), installedNames);
}

TEST_F(InstalledStart, TheWindowMakesTheUsersFolderAndWritesNothingBesideItself) {
    QProcess window;
    window.setProcessEnvironment(freshUser());
    window.setWorkingDirectory(home.path());
    window.start(QDir(install.bin()).filePath(QStringLiteral("recorder-companion")));
    ASSERT_TRUE(window.waitForStarted());

    // The folder is ready before the login window comes up, which then waits for the first
    // password; the window is ended there.
    const QStringList ready = {QStringLiteral("comm.set"), QStringLiteral("ModSet.set")};
    QDeadlineTimer deadline(60000);
    // Ends at the first of three events: both files exist, the program has ended by itself, or 60
    // seconds have passed.
    while (!deadline.hasExpired() && window.state() == QProcess::Running &&
           !(QFileInfo::exists(QDir(userFolder()).filePath(ready[0])) &&
             QFileInfo::exists(QDir(userFolder()).filePath(ready[1])))) {
        // Serves as a pause of at most 50 ms and also lets QProcess notice an exit; no event loop
        // runs here, so state() would otherwise stay at Running.
        window.waitForFinished(50);
    }
    // Has to be read before kill(), after which the program is no longer running in either case.
    const bool stillRunning = window.state() == QProcess::Running;
    window.kill();
    // Waits for the real end, so that the program writes nothing more while the files are
    // compared.
    window.waitForFinished();
    EXPECT_TRUE(stillRunning) << window.readAllStandardError().toStdString();

    expectTheDeliveredFilesInTheUsersFolder();
    EXPECT_EQ(install.names(), installedNames);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Documents"))))
        << "nothing is exported yet";
}

}  // namespace
