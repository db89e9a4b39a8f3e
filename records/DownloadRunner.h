#pragma once

#include "RecordDownload.h"

#include <QString>

#include <optional>

/// What a download that keeps its records in an archive does in place of the plain read:
/// it decides which records to read and stores them as they come, besides handing them to
/// the observer (the record box). The window's archive implements it; without one the
/// download reads every record and keeps them in the box alone.
class DownloadRunner {
public:
    struct Outcome {
        DownloadReport report;
        /// The count the recorder reported, when the download read it.
        std::optional<int> count;
        /// What the archive did, in words, for the status line under the record box.
        QString status;
        /// What the user must be told after the download (a clear, nothing new, a problem of
        /// the archive); empty when there is nothing to say.
        QString message;
        /// The message tells of something that went wrong.
        bool warn = false;
    };

    virtual ~DownloadRunner() = default;

    /// Runs inside a command of the engine. With a count (the box "条数"), every record from
    /// 1 to it is read; without, the count is read and only the records the archive lacks.
    virtual Outcome run(RecordDownload& download, const RecordSource& source,
                        std::optional<int> count, DownloadObserver& observer) = 0;
};
