/*
 * Reads a recorder's set-up and writes a wanted profile over it, sending only the rows that
 * differ. An apply keeps a fixed order: plan from the first read, enter changed parts in the log,
 * write each part's rows and then its update coil, write the interval, bring the log up to date,
 * read back, and change the baud code last if asked. The stop flag, the outcome of the last send
 * and the engine's state decide between writes whether to go on. An early end still returns a
 * report of how far the apply came.
 */
#include "ProfileTransfer.h"

#include "ChannelOperations.h"
#include "ChannelParameters.h"
#include "InstrumentOperations.h"
#include "ProfileTexts.h"
#include "ReplyTexts.h"

#include <algorithm>

namespace {

// The boxes of a read as steps of the whole transfer, which has more steps around them.
class BoxSteps : public ParametersObserver {
public:
    BoxSteps(ProfileObserver* observer, int before, int total)
        : observer_(observer), before_(before), total_(total) {}
    // The read's own total is ignored, since the bar runs over the whole transfer: with 106 steps
    // before it, box 10 is step 116.
    void progress(int done, int) override {
        if (observer_) observer_->step(before_ + done, total_, ProfileTexts::tr("通道参数"));
    }

private:
    ProfileObserver* observer_;
    int before_;
    int total_;
};

QString Failed(const RequestOutcome& outcome, const QString& what) {
    return ProfileTexts::tr("%1（寄存器 %2）：%3")
        .arg(what)
        .arg(outcome.address)
        .arg(ReasonText(outcome));
}

}  // namespace

void ProfileTransfer::tell(ProfileObserver* observer, int done, int total, const QString& what) {
    if (observer) observer->step(done, total, what);
}

ProfileRead ProfileTransfer::read(ProfileObserver* observer) {
    return read(observer, 0, kReadSteps);
}

ProfileRead ProfileTransfer::read(ProfileObserver* observer, int before, int total) {
    ProfileRead read;
    RecorderProfile profile;
    profile.station = station_;
    // Whole seconds: the file shows the time as a person reads it.
    const QDateTime now = QDateTime::currentDateTime();
    profile.readAt = now.addMSecs(-now.time().msec());
    // Taken from the line, not asked of the recorder. If it is unknown it stays empty, and an
    // apply then plans no baud change.
    profile.baudCode = lineBaudCode_;
    BoxSteps boxes(observer, before, total);
    // The flag goes in by address, so a stop() during the read is seen between its requests.
    const ParametersRead parameters = ReadAllParameters(engine_, station_, &stopRequested_, &boxes);
    // The flag is asked again because a stop may come after the last box, and the interval must
    // then not be requested.
    if (parameters.stopped || stopRequested_) {
        read.stopped = true;
        return read;
    }
    if (parameters.failure) {
        read.lineLost = !parameters.failure->sent;
        read.failed << Failed(*parameters.failure, ProfileTexts::tr("通道参数"));
        return read;
    }
    profile.channels = parameters.values;
    tell(observer, before + kChannelBoxCount, total, ProfileTexts::tr("记录时间间隔"));
    const RegistersRead interval = ReadRecordInterval(engine_, station_);
    // The values are tested for empty as well, since the first one is used below.
    if (!interval.ok() || interval.values.empty()) {
        read.lineLost = !interval.request.sent;
        read.failed << Failed(interval.request, ProfileTexts::tr("记录时间间隔"));
        return read;
    }
    profile.recordInterval = interval.values[0];
    tell(observer, before + kReadSteps, total, QString());
    // Set only here, so a profile in the result means that both the boxes and the interval came
    // whole.
    read.profile = profile;
    return read;
}

// With 2 and 4 waiting from before, a committed 2 and a refused 4 give {4}. If the apply ended
// before any commit, both stay.
std::set<int> ApplyReport::uncommitted() const {
    std::set<int> parts;
    for (const PartCommit& commit : commits) {
        if (commit.waits()) parts.insert(commit.update);
    }
    // Parts the apply never came to keep waiting.
    for (const int part : waiting) {
        const bool reached = std::any_of(commits.begin(), commits.end(),
                                         [part](const PartCommit& c) { return c.update == part; });
        if (!reached) parts.insert(part);
    }
    return parts;
}

// after.profile has to be asked for: remaining is also empty when no read back took place.
bool ApplyReport::rowsVerified() const {
    return !dryRun && logRefused.isEmpty() && after.profile && remaining.empty() &&
           refused.empty() && uncommitted().empty();
}

// A dry run stops after the plan: the first read also stands as the read after, and everything
// planned still remains. A failed first read needs no test before applyOver, which returns at once
// without a profile.
ApplyReport ProfileTransfer::apply(const RecorderProfile& wanted, const ApplyOptions& options,
                                   ProfileObserver* observer) {
    const ProfileRead before = read(observer);
    if (!options.dryRun) return applyOver(before, wanted, options, observer);
    ApplyReport report;
    report.dryRun = true;
    report.before = before;
    report.stopped = before.stopped;
    report.lineLost = before.lineLost;
    if (before.profile) {
        report.planned = Differences(*before.profile, wanted, options.withBaud);
        report.remaining = report.planned;
        report.after = before;
        if (options.log) {
            const CommitLog::Pending pending = options.log->pending();
            report.waiting = pending.parts;
            report.logWarning = pending.warning;
        }
    }
    return report;
}

ApplyReport ProfileTransfer::applyOver(const ProfileRead& before, const RecorderProfile& wanted,
                                       const ApplyOptions& options, ProfileObserver* observer) {
    ApplyReport report;
    // Merges the stop and line flags of both reads into the report, so each way out of this method
    // goes through it.
    const auto finish = [&report] {
        report.stopped = report.stopped || report.before.stopped || report.after.stopped;
        report.lineLost = report.lineLost || report.before.lineLost || report.after.lineLost;
        return report;
    };
    report.before = before;
    if (!report.before.profile) return finish();
    const RecorderProfile& held = *report.before.profile;
    // The line's rate is what the recorder runs at; the profile's code is applied only if asked.
    report.planned = Differences(held, wanted, options.withBaud && held.baudCode.has_value());
    if (options.log) {
        const CommitLog::Pending pending = options.log->pending();
        report.waiting = pending.parts;
        report.logWarning = pending.warning;
    }

    // The rows of each part, the groups then box 80, each with its own coil; the interval
    // takes effect as written, the baud code last of all.
    struct Part {
        PartCommit commit;
        std::vector<RowDifference> rows;
        bool due = false;
    };
    std::vector<Part> parts;
    for (const CommitPart& part : CommitParts()) {
        Part p;
        p.commit.update = part.update;
        p.commit.caption = part.caption;
        p.commit.earlier = report.waiting.contains(part.update);
        parts.push_back(p);
    }
    std::optional<RowDifference> interval;
    std::optional<RowDifference> baud;
    for (const RowDifference& d : report.planned) {
        if (d.row.kind == ProfileRow::Kind::RecordInterval) {
            interval = d;
        } else if (d.row.kind == ProfileRow::Kind::BaudCode) {
            baud = d;
        } else {
            const ParameterGroup* group = GroupOfBox(d.row.box);
            // The group number is the index, so a row of group 2 goes to parts[2]. Box 80 belongs
            // to no group and takes the last part, which relies on the order of CommitParts.
            parts[group ? std::size_t(group->number) : parts.size() - 1].rows.push_back(d);
        }
    }
    report.baudPlanned = baud.has_value();
    std::set<int> changed;
    for (Part& part : parts) {
        // A part is due for any of three reasons, and may have no rows to write: then only its
        // coil is sent.
        part.due = options.commitAll || part.commit.earlier || !part.rows.empty();
        if (!part.rows.empty()) changed.insert(part.commit.update);
    }
    const int updates =
        int(std::count_if(parts.begin(), parts.end(), [](const Part& p) { return p.due; }));
    // Nothing to send, so the first read also counts as the read back and the report can be
    // verified.
    if (report.planned.empty() && updates == 0) {
        report.after = report.before;
        return finish();
    }
    // What the log holds; kept again only when it changes.
    std::set<int> kept = report.waiting;
    if (options.log) {
        // Before the first row goes out: a job killed midway still commits its parts later.
        std::set<int> waiting = kept;
        // With 1 waiting and 3 changed the log holds {1, 3} before any write. Parts due only
        // through commitAll are not entered, as none of their rows change.
        waiting.insert(changed.begin(), changed.end());
        QString why;
        if (waiting != kept && !options.log->keep(waiting, &why)) {
            report.logRefused = why;
            return finish();
        }
        kept = waiting;
    }

    // Three changed rows in one part, with 102 steps a read, make 204 + 3 + 1 = 208. The first
    // read is behind us, so counting starts at 102; the writes bring it to 106 and the read back
    // to 208.
    const int total = 2 * kReadSteps + int(report.planned.size()) + updates;
    int done = kReadSteps;
    bool sent = true;
    // A row that went out ends up in written or refused; one that could not be sent is in neither,
    // and clears sent, which ends all further sending.
    const auto confirmed = [&](const RequestOutcome& outcome, const RowDifference& row) {
        sent = outcome.sent;
        if (outcome.ok()) {
            report.written.push_back(row);
        } else if (sent) {
            report.refused.push_back(row);
        }
        return outcome.ok();
    };
    const auto going = [&] { return sent && !stopRequested_ && engine_.live(); };

    for (Part& part : parts) {
        if (!part.due) continue;
        PartCommit& commit = part.commit;
        bool all = true;
        for (const RowDifference& d : part.rows) {
            if (!going()) break;
            tell(observer, done++, total, d.row.caption());
            const RequestOutcome outcome =
                WriteParameter(engine_, station_, d.row.box, std::uint16_t(d.wanted));
            commit.rowsSent = commit.rowsSent || outcome.sent;
            // confirmed stands first so that it runs for each row; after an earlier refusal the &&
            // would otherwise skip it and the row would go unrecorded.
            all = confirmed(outcome, d) && all;
        }
        // After a stop or a lost line the outcome stays NotSent, even if some rows went out;
        // rowsSent then keeps the part waiting.
        if (going() && !all) commit.outcome = PartCommit::Outcome::RowsUnconfirmed;
        // A part with a refused or unsent row keeps its working values: half a table is worse.
        if (going() && all) {
            tell(observer, done++, total, commit.caption);
            const RequestOutcome outcome = UpdateParameters(engine_, station_, commit.update);
            sent = outcome.sent;
            if (outcome.ok()) {
                commit.outcome = PartCommit::Outcome::Committed;
            } else if (outcome.sent) {
                // An exception reply is a clear no from the recorder; any other failure leaves
                // open whether the coil took effect. Both keep the part waiting.
                commit.outcome = outcome.checked.kind == CheckedReply::Kind::Exception
                                     ? PartCommit::Outcome::Refused
                                     : PartCommit::Outcome::Unconfirmed;
                commit.why = ReasonText(outcome);
            }
        }
        // Reached after a stop as well: the loop runs on without sending, so each due part appears
        // in the report.
        report.commits.push_back(commit);
    }
    if (interval && going()) {
        tell(observer, done++, total, interval->row.caption());
        confirmed(WriteRecordInterval(engine_, station_, interval->wanted), *interval);
    }
    // Comes before the early return below, so a stopped apply updates the log too. From {1, 3}, a
    // confirmed 3 and an unconfirmed 1 leave {1}; a changed part none of whose rows went out is
    // dropped unless it waited from before.
    if (options.log) {
        QString why;
        const std::set<int> waiting = report.uncommitted();
        if (waiting != kept && !options.log->keep(waiting, &why)) {
            report.logNotKept = why;
        }
    }
    report.stopped = stopRequested_;
    report.lineLost = !sent;
    // Without a read back after.profile stays empty, so a stopped or broken apply cannot count as
    // verified.
    if (!going()) return finish();

    report.after = read(observer, done, total);
    if (report.after.profile) report.remaining = Differences(*report.after.profile, wanted);
    // The line runs at the new rate from then on: only a recorder that holds the profile
    // gets it, so that a retry need not first move the line.
    if (baud && report.rowsVerified() && going()) {
        report.baudWrite =
            WriteBaudCode(engine_, station_, std::uint8_t(baud->held), std::uint8_t(baud->wanted));
        // Set only on a confirmed write; verified() requires it whenever a baud change was
        // planned.
        if (report.baudWrite->ok()) report.baudChangedTo = baud->wanted;
    }
    return finish();
}
