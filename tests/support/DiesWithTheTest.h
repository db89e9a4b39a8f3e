#pragma once

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

/// A process the test starts (a simulator, a broker, a program under test) is killed when
/// the test's process ends: a test that crashes leaves nothing running that holds the output
/// CTest waits on, a port or a line.
inline void DiesWithTheTest(QProcess& process) {
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have ended between the fork and the line above.
        if (::getppid() != test) ::_exit(127);
    });
}
