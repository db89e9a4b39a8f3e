#include "ProfileTransfer.h"

#include "ChannelParameters.h"
#include "RecorderMap.h"
#include "ReplyCheck.h"
#include "WriteTransactions.h"

#include <algorithm>

namespace {

std::uint8_t High(std::uint16_t value) {
    return std::uint8_t(value >> 8);
}

std::uint8_t Low(std::uint16_t value) {
    return std::uint8_t(value & 0xFF);
}

// The reads as the pages make them: a group as "读所有", a single box as "读参数".
TransactionSpec ReadSpec(int count) {
    TransactionSpec spec =
        count > 1 ? TransactionSpec::indicator(100, 500) : TransactionSpec::plain(200);
    spec.reply = TransactionSpec::Reply::Show;
    return spec;
}

}  // namespace

void ProfileTransfer::tell(ProfileObserver* observer, int done, int total, const QString& what) {
    if (observer) observer->step(done, total, what);
}

std::optional<QByteArray> ProfileTransfer::readRegisters(std::uint16_t start, int count,
                                                         ProfileRead& read) {
    const QByteArray head = ReadRegistersHead(station_, start, std::uint16_t(count));
    CheckedReply checked;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (stopRequested_) {
            read.stopped = true;
            return std::nullopt;
        }
        const TransactionResult result = engine_.transact(head, ReadSpec(count));
        if (!result.sent) {
            read.lineLost = true;
            return std::nullopt;
        }
        ++read.frames;
        checked = CheckReply(head, result.reply);
        if (checked.kind == CheckedReply::Kind::Registers) return checked.data;
        // The recorder refused the read: asking again would be refused too.
        if (checked.kind == CheckedReply::Kind::Exception) break;
    }
    const QString why = checked.kind == CheckedReply::Kind::Exception
                            ? QStringLiteral("设备以异常码 %1 拒绝").arg(checked.exceptionCode)
                            : checked.why();
    read.failed << QStringLiteral("寄存器 %1 起 %2 个：%3").arg(start).arg(count).arg(why);
    return std::nullopt;
}

ProfileRead ProfileTransfer::read(std::optional<int> baudCode, ProfileObserver* observer) {
    ProfileRead read;
    RecorderProfile profile;
    profile.station = station_;
    profile.readAt = QDateTime::currentDateTime();
    profile.baudCode = baudCode;
    int done = 0;
    const auto registerAt = [](const QByteArray& data, int k) {
        return std::uint16_t(std::uint8_t(data[2 * k]) << 8 | std::uint8_t(data[2 * k + 1]));
    };
    for (const ParameterGroup& group : ParameterGroups()) {
        tell(observer, done++, kReadSteps, QString::fromUtf8(group.caption));
        const auto data = readRegisters(group.start, kGroupSize, read);
        if (read.stopped || read.lineLost) return read;
        if (!data) continue;
        for (int k = 0; k < kGroupSize; ++k)
            profile.channels[std::size_t(group.firstBox + k)] = registerAt(*data, k);
    }
    tell(observer, done++, kReadSteps, RowCaption(kPolledDevicesBox));
    if (const auto data = readRegisters(ChannelRegister(kPolledDevicesBox), 1, read)) {
        profile.channels[kPolledDevicesBox] = registerAt(*data, 0);
    }
    if (read.stopped || read.lineLost) return read;
    tell(observer, done++, kReadSteps, QStringLiteral("记录时间间隔"));
    if (const auto data = readRegisters(RecorderMap::kRecordInterval, 1, read)) {
        profile.recordInterval = registerAt(*data, 0);
    }
    if (read.stopped || read.lineLost) return read;
    tell(observer, done, kReadSteps, QString());
    if (read.failed.isEmpty()) read.profile = profile;
    return read;
}

bool ProfileTransfer::write(std::uint16_t reg, std::uint16_t value, int& frames, bool* sent) {
    const QByteArray head = SetRegHead(station_, High(reg), Low(reg), High(value), Low(value));
    const TransactionResult result =
        ModbusSetReg(engine_, station_, High(reg), Low(reg), High(value), Low(value));
    *sent = result.sent;
    if (result.sent) ++frames;
    return result.sent && Acknowledges(head, result.reply);
}

ApplyReport ProfileTransfer::apply(const RecorderProfile& wanted, bool dryRun, bool withBaud,
                                   ProfileObserver* observer) {
    ApplyReport report;
    report.dryRun = dryRun;
    const auto finish = [&report] {
        report.stopped = report.stopped || report.before.stopped || report.after.stopped;
        report.lineLost = report.lineLost || report.before.lineLost || report.after.lineLost;
        report.frames += report.before.frames + report.after.frames;
        return report;
    };
    report.before = read(wanted.baudCode, observer);
    if (!report.before.profile) return finish();
    const RecorderProfile& held = *report.before.profile;
    // The line's rate is what the recorder runs at; the profile's code is applied only if asked.
    report.planned = Differences(held, wanted, withBaud && held.baudCode.has_value());
    if (dryRun || report.planned.empty()) {
        report.remaining = report.planned;
        report.after = report.before;
        report.after.frames = 0;
        return finish();
    }

    std::vector<RowDifference> registers;
    std::optional<RowDifference> baud;
    for (const RowDifference& d : report.planned) {
        if (d.row.kind == ProfileRow::Kind::BaudCode) {
            baud = d;
        } else {
            registers.push_back(d);
        }
    }
    // Groups in page order, box 80 with its own coil; the interval takes effect as written.
    struct Commit {
        QString caption;
        std::uint16_t coil;
        std::vector<RowDifference> rows;
    };
    std::vector<Commit> commits;
    for (const ParameterGroup& group : ParameterGroups()) {
        commits.push_back({QString::fromUtf8(group.caption), UpdateCoil(group.updateIndex), {}});
    }
    commits.push_back({RowCaption(kPolledDevicesBox), UpdateCoil(5), {}});
    std::vector<RowDifference> plain;
    for (const RowDifference& d : registers) {
        if (d.row.kind != ProfileRow::Kind::Channel) {
            plain.push_back(d);
            continue;
        }
        const ParameterGroup* group = GroupOfBox(d.row.box);
        commits[group ? std::size_t(group->number) : commits.size() - 1].rows.push_back(d);
    }

    const int total = kReadSteps * 2 + int(registers.size()) +
                      int(std::count_if(commits.begin(), commits.end(),
                                        [](const Commit& c) { return !c.rows.empty(); }));
    int done = kReadSteps;
    bool sent = true;
    const auto writeRow = [&](const RowDifference& d) {
        tell(observer, done++, total, d.row.caption());
        if (write(*d.row.reg(), std::uint16_t(d.wanted), report.frames, &sent)) return true;
        if (sent) report.refused.push_back(d);
        return false;
    };
    for (Commit& commit : commits) {
        if (commit.rows.empty()) continue;
        bool confirmed = true;
        for (const RowDifference& d : commit.rows) {
            if (stopRequested_ || !sent) break;
            confirmed = writeRow(d) && confirmed;
        }
        if (stopRequested_ || !sent) {
            report.uncommitted << commit.caption;
            continue;
        }
        if (!confirmed) {
            // A group with a refused row keeps its working values: half a table is worse.
            report.uncommitted << commit.caption;
            continue;
        }
        tell(observer, done++, total, commit.caption);
        const QByteArray head = SetCoilHead(station_, High(commit.coil), Low(commit.coil), 1);
        const TransactionResult result =
            ModbusSetCoil(engine_, station_, High(commit.coil), Low(commit.coil), 1);
        if (result.sent) ++report.frames;
        if (!result.sent) sent = false;
        if (!result.sent || !Acknowledges(head, result.reply)) report.uncommitted << commit.caption;
    }
    for (const RowDifference& d : plain) {
        if (stopRequested_ || !sent) break;
        writeRow(d);
    }
    report.stopped = stopRequested_;
    report.lineLost = !sent;
    if (report.stopped || report.lineLost) return finish();

    report.after = read(held.baudCode, observer);
    if (report.after.profile) {
        report.remaining = Differences(*report.after.profile, wanted);
    }
    if (baud && report.after.profile && !stopRequested_) {
        // 0A00 plus the code the line runs at now, the new code as the value.
        const std::uint16_t reg = std::uint16_t(RecorderMap::kBaudChange + baud->held);
        if (!write(reg, std::uint16_t(baud->wanted), report.frames, &sent) && sent) {
            report.refused.push_back(*baud);
        }
    }
    return finish();
}

QStringList ApplySummary(const ApplyReport& report) {
    QStringList lines;
    if (!report.before.profile) {
        if (report.before.lineLost) lines << QStringLiteral("端口未打开，没有读取设备。");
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
    if (report.remaining.empty()) {
        lines << QStringLiteral("已写入 %1 行，读回后设备与配置一致。").arg(report.planned.size());
    } else {
        lines << QStringLiteral("读回后仍有 %1 行不同：%2。")
                     .arg(report.remaining.size())
                     .arg(RowCaptions(report.remaining));
    }
    return lines;
}
