#include "ProfileTransfer.h"

#include "ChannelOperations.h"
#include "ChannelParameters.h"
#include "InstrumentOperations.h"
#include "ReplyTexts.h"

#include <algorithm>

namespace {

// The boxes of a read as steps of the whole transfer, which has more steps around them.
class BoxSteps : public ParametersObserver {
public:
    BoxSteps(ProfileObserver* observer, int before, int total)
        : observer_(observer), before_(before), total_(total) {}
    void progress(int done, int) override {
        if (observer_) observer_->step(before_ + done, total_, QStringLiteral("通道参数"));
    }

private:
    ProfileObserver* observer_;
    int before_;
    int total_;
};

QString Failed(const RequestOutcome& outcome, const QString& what) {
    return QStringLiteral("%1（寄存器 %2）：%3")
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
    profile.baudCode = lineBaudCode_;
    BoxSteps boxes(observer, before, total);
    const ParametersRead parameters = ReadAllParameters(engine_, station_, &stopRequested_, &boxes);
    if (parameters.stopped || stopRequested_) {
        read.stopped = true;
        return read;
    }
    if (parameters.failure) {
        read.lineLost = !parameters.failure->sent;
        read.failed << Failed(*parameters.failure, QStringLiteral("通道参数"));
        return read;
    }
    profile.channels = parameters.values;
    tell(observer, before + kChannelBoxCount, total, QStringLiteral("记录时间间隔"));
    const RegistersRead interval = ReadRecordInterval(engine_, station_);
    if (!interval.ok() || interval.values.empty()) {
        read.lineLost = !interval.request.sent;
        read.failed << Failed(interval.request, QStringLiteral("记录时间间隔"));
        return read;
    }
    profile.recordInterval = interval.values[0];
    tell(observer, before + kReadSteps, total, QString());
    read.profile = profile;
    return read;
}

ApplyReport ProfileTransfer::apply(const RecorderProfile& wanted, bool dryRun, bool withBaud,
                                   ProfileObserver* observer) {
    const ProfileRead before = read(observer);
    if (!dryRun) return applyOver(before, wanted, withBaud, observer);
    ApplyReport report;
    report.dryRun = true;
    report.before = before;
    report.stopped = before.stopped;
    report.lineLost = before.lineLost;
    if (before.profile) {
        report.planned = Differences(*before.profile, wanted, withBaud);
        report.remaining = report.planned;
        report.after = before;
    }
    return report;
}

ApplyReport ProfileTransfer::applyOver(const ProfileRead& before, const RecorderProfile& wanted,
                                       bool withBaud, ProfileObserver* observer) {
    ApplyReport report;
    const auto finish = [&report] {
        report.stopped = report.stopped || report.before.stopped || report.after.stopped;
        report.lineLost = report.lineLost || report.before.lineLost || report.after.lineLost;
        return report;
    };
    report.before = before;
    if (!report.before.profile) return finish();
    const RecorderProfile& held = *report.before.profile;
    // The line's rate is what the recorder runs at; the profile's code is applied only if asked.
    report.planned = Differences(held, wanted, withBaud && held.baudCode.has_value());
    if (report.planned.empty()) {
        report.remaining = report.planned;
        report.after = report.before;
        return finish();
    }

    // The rows of each group, then box 80 with its own coil; the interval takes effect as
    // written, the baud code last of all.
    struct Part {
        QString caption;
        int update;  // the index of cmdWriteEEp
        std::vector<RowDifference> rows;
    };
    std::vector<Part> parts;
    for (const ParameterGroup& group : ParameterGroups())
        parts.push_back({QString::fromUtf8(group.caption), group.updateIndex, {}});
    parts.push_back({RowCaption(kPolledDevicesBox), 5, {}});
    std::optional<RowDifference> interval;
    std::optional<RowDifference> baud;
    for (const RowDifference& d : report.planned) {
        if (d.row.kind == ProfileRow::Kind::RecordInterval) {
            interval = d;
        } else if (d.row.kind == ProfileRow::Kind::BaudCode) {
            baud = d;
        } else {
            const ParameterGroup* group = GroupOfBox(d.row.box);
            parts[group ? std::size_t(group->number) : parts.size() - 1].rows.push_back(d);
        }
    }
    const int updates = int(
        std::count_if(parts.begin(), parts.end(), [](const Part& p) { return !p.rows.empty(); }));
    const int total = 2 * kReadSteps + int(report.planned.size()) + updates;
    int done = kReadSteps;
    bool sent = true;
    const auto confirmed = [&](const RequestOutcome& outcome, const RowDifference* row) {
        sent = outcome.sent;
        if (row && sent && !outcome.ok()) report.refused.push_back(*row);
        return outcome.ok();
    };
    const auto going = [&] { return sent && !stopRequested_ && engine_.live(); };

    for (const Part& part : parts) {
        if (part.rows.empty()) continue;
        bool all = true;
        for (const RowDifference& d : part.rows) {
            if (!going()) break;
            tell(observer, done++, total, d.row.caption());
            all = confirmed(WriteParameter(engine_, station_, d.row.box, std::uint16_t(d.wanted)),
                            &d) &&
                  all;
        }
        // A part with a refused or unsent row keeps its working values: half a table is worse.
        if (!going() || !all) {
            report.uncommitted << part.caption;
            continue;
        }
        tell(observer, done++, total, part.caption);
        if (!confirmed(UpdateParameters(engine_, station_, part.update), nullptr)) {
            report.uncommitted << part.caption;
        }
    }
    if (interval && going()) {
        tell(observer, done++, total, interval->row.caption());
        confirmed(WriteRecordInterval(engine_, station_, interval->wanted), &*interval);
    }
    report.stopped = stopRequested_;
    report.lineLost = !sent;
    if (!going()) return finish();

    report.after = read(observer, done, total);
    if (report.after.profile) report.remaining = Differences(*report.after.profile, wanted);
    if (baud && report.after.profile && going()) {
        if (confirmed(WriteBaudCode(engine_, station_, std::uint8_t(baud->held),
                                    std::uint8_t(baud->wanted)),
                      &*baud)) {
            report.baudChangedTo = baud->wanted;
        }
    }
    return finish();
}

QStringList ApplySummary(const ApplyReport& report) {
    QStringList lines;
    if (!report.before.profile) {
        if (report.before.stopped) lines << QStringLiteral("已停止，没有写入。");
        for (const QString& failed : report.before.failed)
            lines << QStringLiteral("读取失败，没有写入：%1").arg(failed);
        return lines;
    }
    if (report.planned.empty()) {
        lines << QStringLiteral("设备与配置一致，没有需要写入的行。");
        return lines;
    }
    if (report.dryRun) {
        lines << QStringLiteral("有 %1 行不同（只比较，没有写入）。").arg(report.planned.size());
        return lines;
    }
    if (!report.refused.empty()) {
        lines << QStringLiteral("设备没有确认：%1。").arg(RowCaptions(report.refused));
    }
    if (!report.uncommitted.isEmpty()) {
        lines << QStringLiteral("未提交（没有发送更新命令）：%1。")
                     .arg(report.uncommitted.join(QStringLiteral("、")));
    }
    if (report.stopped) lines << QStringLiteral("已停止：没有读回。");
    if (report.lineLost) lines << QStringLiteral("端口已断开：没有读回。");
    if (report.stopped || report.lineLost) return lines;
    if (!report.after.profile) {
        for (const QString& failed : report.after.failed)
            lines << QStringLiteral("读回失败：%1").arg(failed);
        return lines;
    }
    if (report.baudChangedTo) {
        lines << QStringLiteral("记录仪的波特率代码已改为 %1：此后请以 %2 bit/s 与它通讯。")
                     .arg(*report.baudChangedTo)
                     .arg(RateOfBaudCode(*report.baudChangedTo));
    }
    if (report.remaining.empty()) {
        lines << QStringLiteral("已写入 %1 行，读回后设备与配置一致。").arg(report.planned.size());
    } else {
        lines << QStringLiteral("读回后仍有 %1 行不同：%2。")
                     .arg(report.remaining.size())
                     .arg(RowCaptions(report.remaining));
    }
    return lines;
}
