#pragma once

#include "Archive.h"
#include "RecordDownload.h"

#include <QString>

#include <functional>
#include <optional>

/// The count of stored records, asked again like a record when its reply is not whole.
struct CountReading {
    enum class Fault {
        None,
        NoAnswer,  ///< three tries without a whole reply (late replies in `late`)
        LineLost,  ///< the port is closed or went away
        TooHigh,   ///< the count (`raw`) is beyond the records the memory can address
    };
    std::optional<int> count;
    Fault fault = Fault::None;
    int raw = 0;
    LateReplies late;
};

/// "读条数" as a download asks it: register 0079, up to three tries.
CountReading ReadStoredCount(TransactionEngine& engine, std::uint8_t station, int sensors);

/// Which download of which recorder fills the archive.
struct ArchivedDownloadRequest {
    QString recorder;  ///< the name the user gave it
    RecordSource source;
    /// Only the records the archive lacks; else every record from 1 to the count.
    bool onlyNew = true;
    /// The count to read up to (the box "条数"); nothing: the count is read first.
    std::optional<int> count;
    QString program;
    QString user;
    QString line;  ///< the device or gateway, for the archive's downloads table
};

/// What a download into the archive did.
struct ArchivedDownloadReport {
    enum class End {
        Read,        ///< the records planned were read: `download` says how that went
        NothingNew,  ///< the archive holds every record the recorder has
        NoCount,     ///< the count did not come (`countRead` says why)
        LineLost,    ///< the line went before a record was read
        /// Record `plan.check` could not be read again, so whether a clear came between is
        /// not known: nothing was read (a timeout is never taken for a clear).
        Undecided,
        /// Another recorder than the archive's of that name, and the user said no: nothing
        /// read when only the new records were asked, else read but not archived.
        Refused,
        NoArchive,  ///< only the new records were asked, and the archive failed (`problem`)
    };
    End end = End::Read;
    CountReading countRead;  ///< when the count was read
    int count = 0;           ///< the recorder's count (or the one given)
    std::optional<int> interval;
    IdentityCheck identity;
    /// The highest record number of the recorder's current series in the archive before.
    int archivedBefore = 0;
    /// The series and the records planned; for a read-all, the series they went into.
    NewRecordsPlan plan;
    DownloadReport download;
    /// The records went to the archive: a download was begun in `series`.
    bool archived = false;
    int series = 0;
    int added = 0;
    int alreadyThere = 0;
    /// The highest record number of the series in the archive afterwards.
    int archivedTo = 0;
    /// Why the archive holds less than was read (opening, reading or a store); the records
    /// read were handed to the observer all the same.
    ArchiveProblem problem;

    /// A clear was found, and the records went to the next series from record 1.
    bool clearFound() const {
        return plan.kind == NewRecordsPlan::Kind::NextSeries && plan.series > 1;
    }
};

/// Asked when the recorder on the line is not the one the archive keeps under the name; true
/// adds its records all the same, as the next series.
using AcceptOtherRecorder = std::function<bool(const IdentityCheck& check)>;

/// The one download that fills the archive, for the window and the command line alike. Read
/// the count (unless given); ask the archive what it holds of the recorder; read its interval
/// and, where the archive has one to compare, its record 1 and its record N again; then read
/// what the plan says (only the new records, or all of them) and store each record as it
/// comes, handing it to the observer too. archive may be null, with openProblem saying why:
/// a read-all then reads as without an archive. Run it inside a command of the engine.
ArchivedDownloadReport RunArchivedDownload(TransactionEngine& engine, RecordDownload& download,
                                           Archive* archive, const ArchiveProblem& openProblem,
                                           const ArchivedDownloadRequest& request,
                                           DownloadObserver& observer,
                                           const AcceptOtherRecorder& accept);

/// The report in words, shared by the window and the command line.
namespace ArchivedDownloadWords {

/// Why the count did not come (NoAnswer, TooHigh); empty otherwise.
QString CountProblem(const CountReading& read, int station, int sensors);
/// "记录仪已清除过记录：…" when the download found a clear; else empty.
QString Clear(const ArchivedDownloadReport& report);
/// What went into the archive, for a status line or a log.
QString Stored(const ArchivedDownloadReport& report, const QString& recorder);
/// Why the archive holds less than was read; empty when it holds all.
QString Problem(const ArchivedDownloadReport& report);
/// The recorder on the line is not the archive's of that name: what differs.
QString OtherRecorder(const IdentityCheck& check, const QString& recorder, const QString& where);
/// Nothing was read, and why (NothingNew, Undecided, Refused, NoArchive); empty otherwise.
QString NothingRead(const ArchivedDownloadReport& report, const QString& recorder);

}  // namespace ArchivedDownloadWords
