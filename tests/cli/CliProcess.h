#pragma once

#include "TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/// What one run of recorder-cli left: its exit code and its two output streams.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString errText() const { return QString::fromUtf8(err); }
    QString outText() const { return QString::fromUtf8(out); }
};

/// recorder-cli installed in a program folder of its own, with the delivered comm.set
/// (port 4 at 19200) and a ModSet.set naming station 21, run as a child process.
class CliInstall {
public:
    CliInstall();

    /// Runs recorder-cli in the folder with the arguments, input on its standard input (then
    /// closed).
    CliResult run(const QStringList& arguments, const QByteArray& input = {},
                  int timeoutMs = 60000) const;

    TempProgramFolder folder;
};
