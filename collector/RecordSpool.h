#pragma once

#include "Payloads.h"

#include <QString>

#include <compare>
#include <deque>
#include <set>
#include <vector>

/// Where a station's records stand: a series (see CollectedRecord) and a record number.
struct RecordPosition {
    int series = 0;
    int number = 0;
    auto operator<=>(const RecordPosition&) const = default;
};

/// One station's records between the recorder and the broker, kept in the collector's
/// folder so that a restart neither loses one nor sends again one the broker acknowledged:
/// "acked.json" holds the last record acknowledged in order (with its data, so that a clear
/// of the recorder can be told later), and each batch of records read waits in a file of its
/// own until all of it is acknowledged. Every file is written whole.
class RecordSpool {
public:
    explicit RecordSpool(QString folder);

    /// Reads what an earlier run left. False, with why, when the folder cannot be made or a
    /// file there is damaged (it is then left as it is, for the user to look at).
    bool load(QString* why);

    /// The last record the broker acknowledged in order; number 0 before the first.
    RecordPosition acked() const { return acked_; }
    /// The record the reading goes on with: after the last one kept here without a gap.
    RecordPosition next() const;
    /// The data of the record before next(), as read then; empty when it is not known (none
    /// read yet, or an "acked.json" from before the data was kept there).
    QString lastPiece() const;

    /// Keeps records just read, in the order read, on disk before they are published. When
    /// the file cannot be written (a full disk) they are kept in memory all the same and why
    /// says so: a restart then reads them again from the recorder.
    bool add(const std::vector<CollectedRecord>& records, QString* why);

    /// The records not yet acknowledged, oldest first.
    const std::deque<CollectedRecord>& waiting() const { return waiting_; }

    /// The broker acknowledged this record. The acknowledged position moves over every
    /// record acknowledged in order and is written whole; false with why when it cannot be.
    bool acknowledge(RecordPosition position, QString* why);

    const QString& folder() const { return folder_; }

private:
    struct Segment {
        QString file;
        RecordPosition last;
    };
    bool writeAcked(QString* why);

    QString folder_;
    RecordPosition acked_;
    QString ackedPiece_;
    std::deque<CollectedRecord> waiting_;
    std::set<RecordPosition> ackedAhead_;
    std::vector<Segment> segments_;
    /// Kept in memory only: a gap on disk, so next() after a restart starts before it.
    std::set<RecordPosition> unsaved_;
    int segmentSerial_ = 0;
};
