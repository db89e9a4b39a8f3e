#pragma once

#include "Record.h"

#include <optional>

/// Where a recorder's current series stands in the archive.
struct SeriesTail {
    int series = 0;  ///< the current series; 0 when the archive holds none for the recorder
    int last = 0;    ///< the highest record number archived in it; 0 for none
    /// That record as the archive holds it.
    std::optional<Record> lastRecord;
};

/// Which records a download of what is new reads, decided from the archive's tail, the
/// recorder's count and its record N read once more.
struct NewRecordsPlan {
    enum class Kind {
        ReadNew,     ///< records from..to continue the current series
        NothingNew,  ///< the archive holds every record the recorder has
        NextSeries,  ///< a clear happened: records from 1 to the count start `series`
        CheckFirst,  ///< read record `check` again and plan once more with it
        Undecided,   ///< record `check` was needed but could not be read; read nothing
    };
    /// Why a clear is taken to have happened.
    enum class Clear {
        None,
        CountFell,      ///< the count is below the archive's last record number
        RecordDiffers,  ///< the recorder's record `check` is not the one the archive holds
    };
    Kind kind = Kind::NothingNew;
    Clear clear = Clear::None;
    int series = 0;  ///< the series the records go into
    int from = 0;    ///< the first record to read
    int to = 0;      ///< the last record to read (from > to: none)
    int check = 0;   ///< the record to read again (CheckFirst, Undecided)

    bool operator==(const NewRecordsPlan&) const = default;
};

/// The plan from the archive's tail and the recorder's count (capped at maxRecords, the most
/// its memory holds). When the archive holds record N of the series and the recorder has at
/// least N records, the plan first asks for record N as the recorder holds it now (pass it as
/// readAgain, or nothing when it could not be read): the same record means the series goes
/// on, another one that a clear came between.
NewRecordsPlan PlanNewRecords(const SeriesTail& tail, int count, int maxRecords,
                              const std::optional<Record>& readAgain = std::nullopt,
                              bool readAgainTried = false);
