#pragma once

#include "Archive.h"
#include "CommandLine.h"

#include <QDate>
#include <QDateTime>

#include <memory>
#include <optional>
#include <variant>

/// What the commands on the records archive share: the recorder and the period they name,
/// and the archive of the program folder with its problems put on standard error.
namespace ArchiveOptions {

/// --recorder NAME.
OptionSpec Recorder(OptionSpec::Use use);

/// --from, --to, --day, --week, --month.
QList<OptionSpec> Period();
/// How a period is given, for the help.
QString PeriodNotes();

/// A period of the recorder's own clock, in whole minutes, both ends included.
struct ArchivePeriod {
    std::optional<QDateTime> from;  ///< nothing: from the first record
    std::optional<QDateTime> to;    ///< nothing: to the last
    qint64 fromKey = 0;             ///< the archive's date keys of the two ends
    qint64 toKey = 0;
};

/// The period the options give, today being today (for "today" and "yesterday"); why in
/// words when they give none that can be.
std::variant<ArchivePeriod, QString> PeriodOf(const ParsedOptions& options, const QDate& today);

/// A date or a minute as the options take it: "2026-03-01", "2026-03-01 08:30",
/// "2026-03-01T08:30", "today", "yesterday". A date alone is its first minute, or its last
/// when endOfDay.
std::optional<QDateTime> MinuteOf(const QString& text, const QDate& today, bool endOfDay);

/// The archive of the program folder. One that does not exist yet is made only when
/// mayMake (an import); for the rest there is nothing to read in it. A problem is put on
/// standard error and its exit code returned.
std::variant<std::unique_ptr<Archive>, int> Open(const QString& programFolder, bool mayMake);

/// Why an output file of a command cannot be written: it is the archive's own file (or its
/// log), or the file that names the archive, which writing it would destroy. Nothing when it
/// is none of them.
std::optional<QString> OutputIsArchive(const QString& programFolder, const QString& output);

/// What the archive knows of the recorder; an unknown name is put on standard error with the
/// names there are, and its exit code returned.
std::variant<RecorderFacts, int> Find(Archive& archive, const QString& name);

/// The one recorder of the archive, for a command not told which; none or several is a
/// usage error, put on standard error.
std::variant<QString, int> OnlyRecorder(Archive& archive);

/// Writes "recorder-cli：" and the problem of the archive; returns its exit code.
int Fail(const ArchiveProblem& problem);

}  // namespace ArchiveOptions
