// The sentences of an apply's outcome, shared by the window and recorder-cli: each says only
// what the replies showed.
#include "ProfileTexts.h"
#include "ProfileTransfer.h"
#include "ReplyTexts.h"

namespace {

using Outcome = PartCommit::Outcome;

// The parts go through a set, so a part is named once and CommitPartCaptions puts the names in
// apply order, whatever the order of the commits. As which is a plain function pointer, the
// lambdas passed here cannot capture anything.
QString Captions(const std::vector<PartCommit>& commits, bool (*which)(const PartCommit&)) {
    std::set<int> parts;
    for (const PartCommit& commit : commits) {
        if (which(commit)) parts.insert(commit.update);
    }
    return CommitPartCaptions(parts);
}

// Sorts the commits by outcome. Two cases get no sentence here: a part not sent that does not
// wait, and a confirmed commit that had rows of its own, which RowsSentence covers.
void CommitSentences(const ApplyReport& report, QStringList& lines) {
    const QString held = Captions(
        report.commits, [](const PartCommit& c) { return c.outcome == Outcome::RowsUnconfirmed; });
    if (!held.isEmpty()) {
        lines << ProfileTexts::tr("未提交（有一行没有得到确认，没有发送更新命令）：%1。").arg(held);
    }
    const QString unsent = Captions(report.commits, [](const PartCommit& c) {
        return c.outcome == Outcome::NotSent && c.waits();
    });
    if (!unsent.isEmpty())
        lines << ProfileTexts::tr("未提交（没有发送更新命令）：%1。").arg(unsent);
    // Refusals and missing confirmations get a line for each part, because each has its own
    // reason; the other outcomes share a line of joined captions.
    for (const PartCommit& commit : report.commits) {
        if (commit.outcome == Outcome::Refused) {
            lines << ProfileTexts::tr("设备拒绝了“%1”的更新命令（%2），这一组未提交。")
                         .arg(commit.caption, commit.why);
        } else if (commit.outcome == Outcome::Unconfirmed) {
            lines << ProfileTexts::tr("“%1”的更新命令没有得到确认（%2），不知道这一组是否已提交。")
                         .arg(commit.caption, commit.why);
        }
    }
    const QString earlier = Captions(report.commits, [](const PartCommit& c) {
        return c.outcome == Outcome::Committed && !c.rowsSent && c.earlier;
    });
    // With a log that could not be trusted every part counts as pending, so the second wording
    // does not claim that the last commit went unconfirmed.
    if (!earlier.isEmpty()) {
        lines << (report.logWarning.isEmpty()
                      ? ProfileTexts::tr("上次没有确认提交的组已提交：%1。")
                      : ProfileTexts::tr("不知道是否提交过的组已提交：%1。"))
                     .arg(earlier);
    }
    const QString unchanged = Captions(report.commits, [](const PartCommit& c) {
        return c.outcome == Outcome::Committed && !c.rowsSent && !c.earlier;
    });
    if (!unchanged.isEmpty())
        lines << ProfileTexts::tr("没有改动的组也已提交：%1。").arg(unchanged);
}

// Goes from worst to best: rows that still differ, then equal rows with a confirmation lacking,
// then success. ApplySummary calls it only once a read-back exists, since the sentences speak of
// one.
QString RowsSentence(const ApplyReport& report) {
    if (!report.remaining.empty()) {
        return ProfileTexts::tr("读回后仍有 %1 行不同：%2。")
            .arg(report.remaining.size())
            .arg(RowCaptions(report.remaining));
    }
    if (!report.rowsVerified()) {
        // No row remains, so the values did read back equal; the sentence names what is unproven:
        // a commit when uncommitted() lists a part, otherwise a write.
        const bool uncommitted = !report.uncommitted().empty();
        if (report.written.empty()) {
            return uncommitted ? ProfileTexts::tr("读回的值与配置一致，但上面的组没有确认提交。")
                               : ProfileTexts::tr("读回的值与配置一致，但有的写入没有得到确认。");
        }
        return (uncommitted
                    ? ProfileTexts::tr("已写入 %1 行，读回的值与配置一致，但上面的组没有确认提交。")
                    : ProfileTexts::tr(
                          "已写入 %1 行，读回的值与配置一致，但有的写入没有得到确认。"))
            .arg(report.written.size());
    }
    const bool committedRows = std::any_of(
        report.commits.begin(), report.commits.end(),
        [](const PartCommit& c) { return c.rowsSent && c.outcome == Outcome::Committed; });
    if (report.written.empty()) return ProfileTexts::tr("读回后设备与配置一致。");
    return (committedRows ? ProfileTexts::tr("已写入 %1 行并提交，读回后设备与配置一致。")
                          : ProfileTexts::tr("已写入 %1 行，读回后设备与配置一致。"))
        .arg(report.written.size());
}

QString BaudSentence(const ApplyReport& report) {
    if (!report.baudPlanned) return {};
    // Reads through before.profile without a check, so the caller must make sure it is there;
    // ApplySummary returns early without it.
    const auto& held = report.before.profile->baudCode;
    if (report.baudChangedTo) {
        return ProfileTexts::tr("记录仪的波特率代码已改为 %1：此后请以 %2 bit/s 与它通讯。")
            .arg(*report.baudChangedTo)
            .arg(RateOfBaudCode(*report.baudChangedTo));
    }
    if (!report.baudWrite) {
        return ProfileTexts::tr("波特率代码没有修改：配置没有全部写入、提交并读回核对一致。");
    }
    if (!report.baudWrite->sent) return ProfileTexts::tr("端口已断开：波特率代码没有修改。");
    const int before = RateOfBaudCode(held.value_or(0));
    // An exception is an answer from the device, so the old rate still holds. After other failures
    // neither rate is sure, and the last sentence gives both.
    if (report.baudWrite->checked.kind == CheckedReply::Kind::Exception) {
        return ProfileTexts::tr("设备拒绝修改波特率代码（%1）：它仍以 %2 bit/s 通讯。")
            .arg(ReasonText(*report.baudWrite))
            .arg(before);
    }
    int wanted = 0;
    for (const RowDifference& d : report.planned) {
        if (d.row.kind == ProfileRow::Kind::BaudCode) wanted = d.wanted;
    }
    return ProfileTexts::tr(
               "修改波特率代码没有得到确认（%1）：记录仪可能已改用 %2 bit/s，也可能仍以 %3 bit/s "
               "通讯。")
        .arg(ReasonText(*report.baudWrite))
        .arg(RateOfBaudCode(wanted))
        .arg(before);
}

}  // namespace

// Follows an apply in time: each early return ends the summary at the stage the apply reached.
QStringList ApplySummary(const ApplyReport& report) {
    QStringList lines;
    if (!report.before.profile) {
        if (report.before.stopped) lines << ProfileTexts::tr("已停止，没有写入。");
        for (const QString& failed : report.before.failed)
            lines << ProfileTexts::tr("读取失败，没有写入：%1").arg(failed);
        return lines;
    }
    if (!report.logWarning.isEmpty()) lines << report.logWarning;
    if (report.dryRun) {
        if (!report.planned.empty()) {
            lines << ProfileTexts::tr("有 %1 行不同（只比较，没有写入）。")
                         .arg(report.planned.size());
        }
        // A warning from the log is already a line by now and stands in for the list of waiting
        // parts.
        if (!report.waiting.empty() && report.logWarning.isEmpty()) {
            lines << ProfileTexts::tr(
                         "这些组上次没有确认提交，应用配置时会再次发送它们的更新命令：%1。")
                         .arg(CommitPartCaptions(report.waiting));
        }
        // A log warning counts as a line too, so this appears only when no difference, waiting
        // part or warning was reported.
        if (lines.isEmpty()) lines << ProfileTexts::tr("设备与配置一致，没有需要写入的行。");
        return lines;
    }
    // A refusal by the log must not pass for "nothing to write", so logRefused has to be empty
    // too.
    if (report.planned.empty() && report.commits.empty() && report.logRefused.isEmpty()) {
        lines << ProfileTexts::tr("设备与配置一致，没有需要写入的行。");
        return lines;
    }
    if (!report.logRefused.isEmpty()) {
        lines << ProfileTexts::tr("没有写入：不能记下哪些组在等待提交（%1）。")
                     .arg(report.logRefused);
        return lines;
    }
    if (!report.refused.empty()) {
        lines << ProfileTexts::tr("设备没有确认：%1。").arg(RowCaptions(report.refused));
    }
    CommitSentences(report, lines);
    if (!report.logNotKept.isEmpty()) {
        lines << ProfileTexts::tr("没能记下哪些组没有提交（%1）：下次应用时请提交所有组。")
                     .arg(report.logNotKept);
    }
    const QString baud = BaudSentence(report);
    if (report.stopped || report.lineLost || !report.after.profile) {
        if (report.stopped) lines << ProfileTexts::tr("已停止：没有读回。");
        if (report.lineLost) lines << ProfileTexts::tr("端口已断开：没有读回。");
        // Read failures are named only when neither a stop nor a lost port explains the missing
        // read-back.
        if (!report.stopped && !report.lineLost) {
            for (const QString& failed : report.after.failed)
                lines << ProfileTexts::tr("读回失败：%1").arg(failed);
        }
        if (!baud.isEmpty()) lines << baud;
        return lines;
    }
    lines << RowsSentence(report);
    if (!baud.isEmpty()) lines << baud;
    return lines;
}
