#pragma once

#include "ArchiveProblem.h"
#include "ArchiveRecord.h"
#include "ArchiveSettings.h"
#include "ImportNumbers.h"
#include "NewRecordsPlan.h"
#include "RecorderIdentity.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class ArchiveConnection;
struct ProgramFolder;

/// What a download that fills the archive says of itself when it begins.
struct DownloadStart {
    QString recorder;  ///< the name the user gave it
    /// What the recorder told; nothing leaves what the archive holds.
    std::optional<int> station;
    std::optional<int> interval;
    int series = 1;   ///< from the plan: the current series, or the next after a clear
    QString program;  ///< "recorder-companion", "recorder-cli", "recorder-collector"
    QString user;
    QString source;  ///< the line: a device or a gateway
};

/// A download under way: the archive's series it fills and how far that series goes.
struct ArchiveDownload {
    qint64 id = 0;
    qint64 recorderId = 0;
    QString recorder;
    int series = 0;
    int last = 0;   ///< the highest record number of the series in the archive
    int added = 0;  ///< records this download added
    /// Set once a record could not be stored; nothing more is, so that the series never
    /// holds a record beyond one it lacks.
    ArchiveProblem stopped;
};

/// What one store did.
struct StoreReport {
    int added = 0;
    int alreadyThere = 0;  ///< the same record was archived before
    ArchiveProblem problem;
};

/// An import of an old text export.
struct ImportStart {
    QString recorder;
    QString program;
    QString user;
    QString source;  ///< the file's name, for the downloads table and messages
};

struct ImportReport {
    int lines = 0;  ///< lines that were not blank
    int added = 0;
    int alreadyThere = 0;
    int series = 0;          ///< the series the records went into; 0 when none
    bool newSeries = false;  ///< the file's records matched none the archive held
    /// Lines left out: damaged, a record number the archive holds with other values, or the
    /// line from which on the file cannot tell the records' numbers in the memory.
    std::vector<ImportLineFault> faults;
};

/// One series in a list of the archive.
struct SeriesListing {
    int number = 0;
    int records = 0;
    int firstNumber = 0;
    int lastNumber = 0;
    qint64 firstDate = 0;  ///< date keys (ArchiveRow::DateKey)
    qint64 lastDate = 0;
};

struct RecorderListing {
    QString name;
    std::optional<int> station;
    std::optional<int> interval;
    int currentSeries = 0;
    std::vector<SeriesListing> series;
};

/// Every record ever downloaded, once: by recorder, series and record number, with its own
/// date, its raw values, when it was read and by which download. An SQLite file or a
/// PostgreSQL database, whose schema is brought forward on open. Every write is a
/// transaction: a program killed at any moment leaves the archive as it was before the
/// record it was writing, and a second program that writes meanwhile waits for it.
/// Used on the thread that opened it.
class Archive {
public:
    /// Opens (or makes) the archive and brings its schema forward; refuses a file that is no
    /// archive and an archive of a newer schema, and changes nothing then.
    static std::variant<std::unique_ptr<Archive>, ArchiveProblem> Open(
        const ArchiveSettings& settings, const QString& program = {});
    /// The archive the program folder's settings name (archive.json), else archive.sqlite
    /// in the archive's own folder for that program folder.
    static std::variant<std::unique_ptr<Archive>, ArchiveProblem> OpenFor(
        const ProgramFolder& folder, const QString& program);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// The file or the server, for messages.
    const QString& where() const;

    /// What the archive knows of the recorder of that name; nothing for a new name.
    std::variant<std::optional<RecorderFacts>, ArchiveProblem> recorder(const QString& name);
    /// Whether the recorder on the line is the one archived under the name.
    std::variant<IdentityCheck, ArchiveProblem> identify(const QString& name,
                                                         const RecorderTells& told);
    /// Where the recorder's current series stands, for PlanNewRecords.
    std::variant<SeriesTail, ArchiveProblem> tail(const QString& name);

    /// Begins a download into a series: the recorder is added where it is new, its station
    /// and interval kept up to date, the series opened (and made the current one when it
    /// is later than the current one).
    std::variant<ArchiveDownload, ArchiveProblem> beginDownload(const DownloadStart& start);
    /// Stores records of the download in one transaction, in the order read. A record that
    /// would leave a number missing before it, or that differs from the one archived under
    /// its number, stops the download's storing there; the records before it are kept.
    StoreReport store(ArchiveDownload& download, const std::vector<Record>& records);
    StoreReport store(ArchiveDownload& download, const Record& record);

    /// Told how far an import has come (records done of all); false stops it.
    using ImportProgress = std::function<bool(int done, int total)>;

    /// Imports a text export into the recorder's history, in one transaction: each record
    /// once, under its number in the memory as far as the file tells it (KnownNumbers), into
    /// the series whose records it matches or a new one. Damaged lines are named and left out.
    /// An import stopped through progress writes nothing.
    std::variant<ImportReport, ArchiveProblem> importTextExport(
        const ImportStart& start, const QByteArray& file, const ImportProgress& progress = {});

    /// The recorder's records dated from..to (date keys, both included), in date order;
    /// records whose date is no date are left out.
    std::variant<std::vector<ArchivedRecord>, ArchiveProblem> records(const QString& name,
                                                                      qint64 fromKey, qint64 toKey);
    /// The same for a period of local time, minutes included.
    std::variant<std::vector<ArchivedRecord>, ArchiveProblem> records(const QString& name,
                                                                      const QDateTime& from,
                                                                      const QDateTime& to);

    /// Every recorder with its series: records, numbers and dates.
    std::variant<std::vector<RecorderListing>, ArchiveProblem> list();

    /// The connection, for the tests of what the tables hold.
    ArchiveConnection& connection() { return *connection_; }

private:
    explicit Archive(std::unique_ptr<ArchiveConnection> connection);
    ArchiveProblem migrate(const QString& program);
    std::variant<qint64, ArchiveProblem> recorderId(const QString& name);
    ArchiveProblem unknown(const QString& name) const;

    std::unique_ptr<ArchiveConnection> connection_;
};
