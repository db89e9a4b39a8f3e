#pragma once

#include <QList>
#include <QString>

/// What recorder-cli tells the shell, so that a scheduled job can tell the failures apart.
enum class ExitCode : int {
    Success = 0,
    Failure = 1,            ///< anything else: a file that could not be written, no hash
    BadUsage = 2,           ///< unknown command or option, a value that is no number, no default
    PortNotOpen = 3,        ///< the port did not open, or went away during the work
    NoAnswer = 4,           ///< the recorder did not answer (or never with a whole reply, or late)
    RecordsMissing = 5,     ///< a download ended without some of the stored records
    DifferencesRemain = 5,  ///< a recorder does not hold the profile (after an apply, too)
    SkippedLines = 5,       ///< an import left out damaged lines (the others are in)
    /// The records archive could not be opened, read or written: a damaged or foreign file, a
    /// newer schema, a server that refuses the login or is not there.
    ArchiveFailed = 6,
    /// The recorder on the line is not the one the archive keeps under the name given.
    OtherRecorder = 7,
};

inline int ToInt(ExitCode code) {
    return static_cast<int>(code);
}

/// One line of a command's table of exit codes: the code and what it means there.
struct ExitCodeLine {
    ExitCode code = ExitCode::Success;
    QString meaning;
};

/// A code with the meaning it has for every command: 0 to 4 (5 means a different thing to
/// each command that gives it, which says so itself).
ExitCodeLine UsualExit(ExitCode code);

/// The codes of a command that talks to the recorder: 0 to 4.
QList<ExitCodeLine> LinkExits();

/// The table of exit codes as the help lists it.
QString ExitCodeTable(const QList<ExitCodeLine>& lines);
