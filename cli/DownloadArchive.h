#pragma once

#include "Archive.h"
#include "ArchivedDownload.h"
#include "CommandLine.h"

#include <QString>

#include <memory>
#include <variant>

/// download's part of the records archive: --new and --recorder, the archive of the program
/// folder, and what the download did there, on standard error.
namespace DownloadArchive {

inline const QString kNew = QStringLiteral("new");
inline const QString kRecorder = QStringLiteral("recorder");

QList<OptionSpec> Options();
QString Notes();

/// The archive that archive.json of the program folder names (archive.sqlite beside it by
/// default), opened; else the exit code, the reason on standard error.
std::variant<std::unique_ptr<Archive>, int> Open(const QString& programFolder);

/// Says what the download did in the archive; the exit code it calls for (0: none). Nothing
/// is said of the records themselves (read, missing), which the download reports.
int Report(const ArchivedDownloadReport& report, const QString& recorder, const QString& where);

}  // namespace DownloadArchive
