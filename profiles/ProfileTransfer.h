#pragma once

#include "CommitLog.h"
#include "ProfileDifference.h"
#include "RecorderProfile.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

/// Told how a profile's read or apply goes: step done of total are finished, what the next
/// one is. The window shows a bar with the time left, the command line a progress line.
class ProfileObserver {
public:
    virtual ~ProfileObserver() = default;
    virtual void step(int done, int total, const QString& what) = 0;
};

/// What reading a recorder's set-up came to.
struct ProfileRead {
    std::optional<RecorderProfile> profile;  ///< when every read came whole
    bool stopped = false;                    ///< the stop flag ended it
    bool lineLost = false;                   ///< nothing could be sent: the port is closed
    QStringList failed;                      ///< the reads that got no whole reply, and why
};

/// How the commit of one part (a group, or box 80) went in an apply.
struct PartCommit {
    enum class Outcome {
        Committed,        ///< the update coil came back as its echo
        Refused,          ///< the recorder answered the coil with an exception
        Unconfirmed,      ///< the coil went out, its echo did not come back whole
        RowsUnconfirmed,  ///< a row of the part was not confirmed, so the coil was held back
        NotSent,          ///< stopped, or the line went, before the coil
    };
    int update = 0;  ///< the index of cmdWriteEEp
    QString caption;
    bool rowsSent = false;  ///< a row of it went out in this apply
    bool earlier = false;   ///< its commit was not confirmed in an earlier apply
    Outcome outcome = Outcome::NotSent;
    QString why;  ///< Refused, Unconfirmed: what the reply was

    /// Its working values may differ from what the recorder keeps: commit it next time.
    bool waits() const { return outcome != Outcome::Committed && (rowsSent || earlier || sent()); }
    bool sent() const { return outcome == Outcome::Refused || outcome == Outcome::Unconfirmed; }
};

/// What an apply is asked to do besides writing the rows that differ.
struct ApplyOptions {
    bool dryRun = false;     ///< write nothing, only tell what would be written
    bool withBaud = false;   ///< change the baud code last, after a verified apply
    bool commitAll = false;  ///< commit every part, changed or not
    /// Which parts wait for their commit from an earlier apply, kept up to date by the apply;
    /// none: nothing is known from before.
    CommitLog* log = nullptr;
};

/// What applying a profile came to.
struct ApplyReport {
    ProfileRead before;                  ///< the read before anything was written
    std::vector<RowDifference> planned;  ///< what differed then (the baud code when asked)
    std::set<int> waiting;               ///< parts whose commit an earlier apply left unconfirmed
    QString logWarning;  ///< the log could not be trusted, so every part was committed
    QString logRefused;  ///< the log could not be kept before the writes: nothing was written
    QString logNotKept;  ///< the log could not be kept after the writes
    std::vector<RowDifference> written;    ///< rows the recorder confirmed
    std::vector<RowDifference> refused;    ///< rows whose write the recorder did not confirm
    std::vector<PartCommit> commits;       ///< every part that was to be committed, in order
    ProfileRead after;                     ///< the read back
    std::vector<RowDifference> remaining;  ///< what still differs after the read back
    bool dryRun = false;
    bool baudPlanned = false;                 ///< asked, and the code differs
    std::optional<RequestOutcome> baudWrite;  ///< the baud code's write, when it was tried
    std::optional<int> baudChangedTo;         ///< the baud code the recorder confirmed
    bool stopped = false;
    bool lineLost = false;

    /// The parts whose commit is not known to have succeeded after this apply.
    std::set<int> uncommitted() const;
    /// Every row written and confirmed, every part committed, and the read back holds the
    /// profile.
    bool rowsVerified() const;
    /// That, and the baud code changed when it was asked and differed.
    bool verified() const { return rowsVerified() && (!baudPlanned || baudChangedTo); }
};

/// The read and the apply of a whole profile on the settings' operations: one request a
/// group, box 80 and the interval, and a stop flag asked before every request. Run them as
/// one command of the engine (submit), so that nothing interleaves.
class ProfileTransfer {
public:
    /// lineBaudCode: the code of the rate the line runs at, which a read notes as the
    /// recorder's (the recorder has no register that tells it).
    ProfileTransfer(TransactionEngine& engine, std::uint8_t station,
                    std::optional<int> lineBaudCode = std::nullopt)
        : engine_(engine), station_(station), lineBaudCode_(lineBaudCode) {}

    /// Sets the stop flag: the request under way is finished, no further one goes out.
    void stop() { stopRequested_ = true; }

    /// Reads everything a profile holds.
    ProfileRead read(ProfileObserver* observer = nullptr);

    /// Reads the recorder, writes only the rows that differ from wanted, switches the update
    /// coil of every part that changed or that the log says waits for its commit (every part
    /// with commitAll), and reads back. A part with a row the recorder did not confirm is left
    /// uncommitted, so that it keeps its working values. The log learns of a part before its
    /// first row goes out and forgets it once its coil is confirmed, so a job stopped midway
    /// still commits it next time. With dryRun nothing is written; with withBaud the baud code
    /// is changed last, and only when everything else was verified, since the line runs at
    /// the new rate from then on.
    ApplyReport apply(const RecorderProfile& wanted, const ApplyOptions& options,
                      ProfileObserver* observer = nullptr);
    /// The same over a read made before (the one the user saw the differences of): nothing
    /// is read again before the writes. options.dryRun is not looked at.
    ApplyReport applyOver(const ProfileRead& before, const RecorderProfile& wanted,
                          const ApplyOptions& options, ProfileObserver* observer = nullptr);

    /// The steps of a read: the 101 boxes, then the interval.
    static constexpr int kReadSteps = kChannelBoxCount + 1;

private:
    /// The read as steps before + 0 to before + kReadSteps of total.
    ProfileRead read(ProfileObserver* observer, int before, int total);
    void tell(ProfileObserver* observer, int done, int total, const QString& what);

    TransactionEngine& engine_;
    std::uint8_t station_;
    std::optional<int> lineBaudCode_;
    bool stopRequested_ = false;
};

/// The one text of what an apply came to, a sentence for each outcome: which rows were
/// written, refused, left different, which parts were committed, refused their commit or were
/// not committed, what became of the baud code. Empty lines are left out.
QStringList ApplySummary(const ApplyReport& report);
