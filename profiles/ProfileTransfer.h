#pragma once

#include "ProfileDifference.h"
#include "RecorderProfile.h"
#include "TransactionEngine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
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

/// What applying a profile came to.
struct ApplyReport {
    ProfileRead before;                    ///< the read before anything was written
    std::vector<RowDifference> planned;    ///< what differed then
    std::vector<RowDifference> refused;    ///< rows whose write the recorder did not confirm
    QStringList uncommitted;               ///< groups whose update coil was not switched
    ProfileRead after;                     ///< the read back
    std::vector<RowDifference> remaining;  ///< what still differs after the read back
    bool dryRun = false;
    std::optional<int> baudChangedTo;  ///< the baud code the recorder confirmed, when asked
    bool stopped = false;
    bool lineLost = false;

    /// The recorder was read back and holds the profile, every changed group committed.
    bool verified() const {
        return !dryRun && after.profile && remaining.empty() && refused.empty() &&
               uncommitted.isEmpty();
    }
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
    /// coil of every group whose rows were all confirmed, and reads back. A group with a row
    /// the recorder refused is left uncommitted, so that it keeps its working values. With
    /// dryRun nothing is written; with withBaud the baud code is changed last, after the read
    /// back, since the line runs at the new rate from then on.
    ApplyReport apply(const RecorderProfile& wanted, bool dryRun, bool withBaud,
                      ProfileObserver* observer = nullptr);
    /// The same over a read made before (the one the user saw the differences of): nothing
    /// is read again before the writes.
    ApplyReport applyOver(const ProfileRead& before, const RecorderProfile& wanted, bool withBaud,
                          ProfileObserver* observer = nullptr);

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

/// The one text of what an apply came to: which rows were changed, refused, left, which groups
/// were not committed. Empty lines are left out.
QStringList ApplySummary(const ApplyReport& report);
