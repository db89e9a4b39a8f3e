#pragma once

#include "Payloads.h"
#include "StateFiles.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

/// One station's records between the recorder and the broker, kept in the collector's
/// folder so that a restart neither loses one nor sends again one the broker acknowledged:
/// "acked.json" holds the last record acknowledged in order (with its data, so that a clear
/// of the recorder can be told later), and each batch of records read waits in a file of its
/// own until all of it is acknowledged. Every file is written whole.
class RecordSpool {
public:
    /// How a change went to disk.
    enum class Write {
        None,   ///< nothing needed writing
        Done,   ///< written
        Failed  ///< not written (a full disk): kept in memory, and why says so
    };

    explicit RecordSpool(QString folder);

    /// Reads what an earlier run left. False, with why, when the folder cannot be made or
    /// "acked.json" is damaged: the position it holds cannot be guessed, so the file is left
    /// as it is for the user to look at. A damaged batch file is left as it is too but not
    /// used (damaged() names it): its records are read again from the recorder.
    bool load(QString* why);
    /// The batch files load() left alone, each "“path”已损坏：why".
    const QStringList& damaged() const { return damaged_; }

    /// The last record the broker acknowledged in order; number 0 before the first.
    RecordPosition acked() const { return acked_; }
    /// The record the reading goes on with: after the last one kept here without a gap.
    RecordPosition next() const;
    /// The record before next(), as read then; nothing when it is not known (none read yet,
    /// or an "acked.json" from before the data was kept there).
    std::optional<Record> lastRecord() const;

    /// Keeps records just read on disk before they are published; a record that waits
    /// already is kept once. When the file cannot be written they are kept in memory all the
    /// same (a restart reads them again from the recorder) and go with the next batch that
    /// is written.
    Write add(const std::vector<CollectedRecord>& records, QString* why);

    /// The records not yet acknowledged in order, oldest first.
    const std::map<RecordPosition, CollectedRecord>& waiting() const { return waiting_; }
    /// The oldest record waiting that the broker has not acknowledged and that is not among
    /// handedOver; nullptr when there is none.
    const CollectedRecord* nextToSend(const std::set<RecordPosition>& handedOver) const;

    /// The broker acknowledged this record. The acknowledged position moves over every
    /// record acknowledged in order. The batch files it leaves with nothing to send go
    /// first, then "acked.json" is written, so that on a full disk the position finds room;
    /// when it cannot be written it is tried again with the next change.
    Write acknowledge(RecordPosition position, QString* why);

    /// Writes again what a full disk kept from it: the position, and the records kept in
    /// memory only. None when nothing waits to be written.
    Write retry(QString* why);
    /// Everything there is to keep is on disk.
    bool allWritten() const { return !ackedBehind_ && unsaved_.empty(); }

    const QString& folder() const { return folder_; }

private:
    struct Segment {
        QString file;
        RecordPosition last;
    };
    /// The last record kept from acked_ on without a gap, or acked_ itself (record nullptr).
    std::pair<RecordPosition, const CollectedRecord*> lastInRun() const;
    Write save(QString* why);

    QString folder_;
    RecordPosition acked_;
    std::optional<Record> ackedRecord_;
    /// acked.json holds an older position than acked_.
    bool ackedBehind_ = false;
    std::map<RecordPosition, CollectedRecord> waiting_;
    std::set<RecordPosition> ackedAhead_;
    std::vector<Segment> segments_;
    /// Kept in memory only: a gap on disk, so next() after a restart starts before it.
    std::set<RecordPosition> unsaved_;
    /// The newest series read: every older one is closed, its missing records never come.
    int latestSeries_ = 0;
    int segmentSerial_ = 0;
    QStringList damaged_;
};
