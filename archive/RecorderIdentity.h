#pragma once

#include "Record.h"

#include <QString>

#include <optional>

/// What the archive knows of a recorder by the name the user gave it.
struct RecorderFacts {
    qint64 id = 0;
    QString name;
    std::optional<int> station;
    std::optional<int> interval;  ///< the record interval register, as the recorder holds it
    int currentSeries = 0;
    /// Record 1 of the current series, when the archive holds it.
    std::optional<Record> fingerprint;
    /// The date key of the latest record archived for it (ArchiveRow::DateKey).
    std::optional<qint64> latestDate;
};

/// What the recorder on the line tells of itself.
struct RecorderTells {
    int station = 0;
    int interval = 0;
    /// Its record 1; nothing when it holds no record.
    std::optional<Record> first;
};

/// Whether the recorder on the line is the one the archive keeps under the name.
struct IdentityCheck {
    enum class Kind {
        NewRecorder,  ///< the archive has no recorder of that name
        Matches,  ///< its first record is the archive's fingerprint, or there is none to compare
        Cleared,  ///< another first record, dated after all the archive holds, at the same
                  ///< station and interval: a clear; the next series begins
        Differs,  ///< another first record that a clear does not explain: ask or refuse
    };
    Kind kind = Kind::NewRecorder;
    /// False when nothing was compared: the recorder is empty or the archive has no record 1.
    bool compared = false;
    bool stationChanged = false;
    bool intervalChanged = false;
    std::optional<int> archivedStation;
    std::optional<int> archivedInterval;

    bool operator==(const IdentityCheck&) const = default;
};

/// The check of one recorder against what the archive knows under its name (nothing when
/// the name is new).
IdentityCheck CheckIdentity(const std::optional<RecorderFacts>& archived,
                            const RecorderTells& told);
