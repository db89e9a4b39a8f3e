#pragma once

#include <QString>

#include <set>
#include <vector>

/// A part of the set-up with an update coil of its own: the five groups and box 80, named by
/// the index of its cmdWriteEEp button (0 to 5).
struct CommitPart {
    int update = 0;
    QString caption;
};

/// The parts in the order an apply writes them: the groups 0 to 4, then box 80.
std::vector<CommitPart> CommitParts();
/// The caption of part update, "" for none.
QString CommitPartCaption(int update);
/// The captions of parts, in apply order: "RS485轮循设备地址、测点数据倍率".
QString CommitPartCaptions(const std::set<int>& parts);

/// Which parts of one recorder have had rows written whose commit was not confirmed. The
/// recorder cannot tell whether a part's working values were taken up, so the program keeps
/// this itself: an apply commits these parts again even when their rows read back equal.
class CommitLog {
public:
    virtual ~CommitLog() = default;

    struct Pending {
        std::set<int> parts;
        /// Why the log could not be trusted (every part is pending then), or empty.
        QString warning;
    };
    /// The parts waiting for their commit.
    virtual Pending pending() = 0;
    /// Keeps parts as the recorder's parts waiting for their commit (none: every commit
    /// confirmed). False, with why, when that could not be kept.
    virtual bool keep(const std::set<int>& parts, QString* why) = 0;
};
