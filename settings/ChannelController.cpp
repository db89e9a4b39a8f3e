/*
 * Turns clicks on the channel parameter groups into commands for the transaction engine, and
 * reports in the groups' lines what became of group writes. A command carries the station and
 * values captured at the click, so later edits in the boxes don't reach it. Group writes and
 * updates are queued with a mark, by which a stop or a write that ends early takes them out again.
 * While a group write runs, writingGroup_, stopRequested_ and writingGroupCancelled_ link it to
 * the handlers called meanwhile.
 */
#include "ChannelController.h"

#include "ChannelBoxes.h"
#include "ChannelOperations.h"
#include "ChannelParameters.h"
#include "CommandRefusal.h"
#include "Frames.h"
#include "LinkStatus.h"
#include "Messages.h"
#include "RegisterText.h"
#include "SettingsTexts.h"
#include "StationBox.h"
#include "TransactionEngine.h"

#include <algorithm>

namespace {

// "第 3 行", "第 1 至 5 行".
QString Rows(int first, int last) {
    return first == last ? SettingsTexts::tr("第 %1 行").arg(first)
                         : SettingsTexts::tr("第 %1 至 %2 行").arg(first).arg(last);
}

// "已取消“写所有”“更新硬件”。": what Esc took out of the queue, each button once.
QString CancelledNote(QStringList captions) {
    captions.removeDuplicates();
    return SettingsTexts::tr("已取消%1。").arg(SettingsTexts::QuotedList(captions));
}

}  // namespace

ChannelController::ChannelController(TransactionEngine& engine, LinkStatus& status,
                                     ChannelBoxes& boxes, Messages& messages)
    : engine_(engine), status_(status), boxes_(boxes), messages_(messages) {}

// cmdWriteP_Click and cmdSetAll_Click ignore the result and look at problems alone, so a failure
// here has to leave an entry in the list.
bool ChannelController::readStation(QStringList& problems, std::uint8_t& station) const {
    return ReadStation(boxes_.txtStationID(), problems, station);
}

// button is the untranslated source text, either marked with QT_TRANSLATE_NOOP or taken from a
// ParameterGroup; it is translated here.
void ChannelController::refuse(const QStringList& problems, const char* button) {
    RefuseCommand(messages_, problems, SettingsTexts::tr(button));
}

void ChannelController::cmdReadP_Click(int i) {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station))
        return refuse(problems, QT_TRANSLATE_NOOP("Settings", "读参数"));
    engine_.submit([this, i, station] {
        const RegistersRead read = ReadParameter(engine_, station, i);
        // A reply that yields no text leaves the box as it was.
        if (const auto text = SingleRegisterText(read.request.checked)) {
            boxes_.setTxtChannel(i, *text);
        }
    });
}

void ChannelController::cmdWriteP_Click(int i) {
    QStringList problems;
    std::uint8_t station = 0;
    // No early return here: a bad station and a bad value are to appear in the same message.
    readStation(problems, station);
    const BoxNumber value = RegisterValue(RowCaption(i), boxes_.txtChannel(i));
    if (!value.ok()) problems << value.problem();
    if (!problems.isEmpty()) return refuse(problems, QT_TRANSLATE_NOOP("Settings", "写参数"));
    const std::uint16_t wire = WireValue(value.value());
    engine_.submit([this, i, station, wire] { WriteParameter(engine_, station, i, wire); });
}

void ChannelController::cmdSetAll_Click(int g) {
    const ParameterGroup& group = ParameterGroups()[std::size_t(g)];
    QStringList problems;
    std::uint8_t station = 0;
    readStation(problems, station);
    GroupValues values{};
    for (int k = 0; k < kGroupSize; ++k) {
        const int i = group.firstBox + k;
        const BoxNumber value = RegisterValue(RowCaption(i), boxes_.txtChannel(i));
        // The row of a bad box keeps 0 in values, but that 0 is not sent, since a single problem
        // refuses the whole group.
        if (value.ok()) {
            values[std::size_t(k)] = WireValue(value.value());
        } else {
            problems << value.problem();
        }
    }
    if (!problems.isEmpty()) return refuse(problems, group.writeCaption);
    // Set before the submit, because an idle engine runs the command at once and this text would
    // then overwrite its outcome.
    boxes_.showGroupWrite(g, SettingsTexts::tr("等待端口空闲……"));
    engine_.submit([this, g, station, values] { runGroupWrite(g, station, values); },
                   groupWriteMark(g));
}

void ChannelController::runGroupWrite(int g, std::uint8_t station, const GroupValues& values) {
    const ParameterGroup& group = ParameterGroups()[std::size_t(g)];
    writingGroup_ = g;
    // Clears a stop left from an earlier write, which would otherwise end this one before its
    // first row.
    stopRequested_ = false;
    writingGroupCancelled_.clear();
    // This already runs inside a command, so WriteGroup does its work directly instead of
    // submitting again. It looks at stopRequested_ before each row; a row already being sent is
    // finished first.
    const GroupWriteReport report = WriteGroup(engine_, station, g, values, &stopRequested_, this);
    const int written = report.written;
    boxes_.markWriting(-1);
    // An update clicked while the write was stopping would commit the rows written so far.
    if (written < kGroupSize) {
        cancelQueued([this, u = group.updateIndex](const CommandMark& mark) {
            return mark == updateMark(u);
        });
    }
    // Reset only after cancelQueued: while the group counts as being written, its cancelled
    // buttons are kept for the outcome below. Reset earlier, their note would go to the line at
    // once and be overwritten.
    writingGroup_ = -1;

    QString outcome;
    if (written == kGroupSize) {
        outcome = SettingsTexts::tr("已写入 %1 行。").arg(kGroupSize);
    } else {
        const QString cause =
            report.lineLost ? SettingsTexts::tr("端口未打开") : SettingsTexts::tr("已停止");
        // With 7 rows written the text names rows 1 to 7 as written and 8 to 20 as unsent; with 19
        // written, the unsent part is just row 20.
        outcome = written == 0 ? SettingsTexts::tr("%1：%2 行均未发送。").arg(cause).arg(kGroupSize)
                               : SettingsTexts::tr("%1：已写入%2，%3未发送。")
                                     .arg(cause, Rows(1, written), Rows(written + 1, kGroupSize));
    }
    // Written means sent, so even a write of all 20 rows can have rows here that the device did
    // not confirm.
    if (const std::vector<int> rows = report.unconfirmed(); !rows.empty()) {
        QStringList unconfirmed;
        for (int row : rows)
            unconfirmed << QString::number(row);
        outcome = SettingsTexts::Then(outcome, SettingsTexts::tr("第 %1 行没有得到设备的确认。")
                                                   .arg(unconfirmed.join(SettingsTexts::tr("、"))));
    }
    if (!writingGroupCancelled_.isEmpty())
        outcome = SettingsTexts::Then(outcome, CancelledNote(writingGroupCancelled_));
    writingGroupCancelled_.clear();
    boxes_.showGroupWrite(g, outcome);
}

// WriteGroup calls this just before it sends row k. The call carries no group, so writingGroup_
// must be set by then. k counts from 0 while the text counts from 1.
void ChannelController::writingRow(int k) {
    const int g = writingGroup_;
    boxes_.markWriting(ParameterGroups()[std::size_t(g)].firstBox + k);
    boxes_.showGroupWrite(g, SettingsTexts::tr("正在写入第 %1 行（共 %2 行），按 Esc 停止。")
                                 .arg(k + 1)
                                 .arg(kGroupSize));
}

void ChannelController::stopGroupWrite() {
    // Set only during a write; a group write still waiting is taken out of the queue by its mark
    // instead.
    if (writingGroup_ >= 0) stopRequested_ = true;
    cancelQueued([this](const CommandMark& mark) { return mark.owner == this; });
}

// The engine returns the marks it removed, and the notes are built from these. A kind below
// kUpdateKind is a group number, a higher one is kUpdateKind plus the update button's index: 2 is
// the write of group 2, 103 the update of button 3.
void ChannelController::cancelQueued(const std::function<bool(const CommandMark&)>& which) {
    std::array<QStringList, 5> cancelled;  // the buttons' captions, by group number
    QStringList devicesCancelled;
    const auto groups = ParameterGroups();
    for (const CommandMark& mark : engine_.cancelQueued(which)) {
        if (mark.kind < kUpdateKind) {
            const ParameterGroup& group = groups[std::size_t(mark.kind)];
            cancelled[std::size_t(group.number)] << SettingsTexts::tr(group.writeCaption);
            continue;
        }
        const int u = mark.kind - kUpdateKind;
        const auto owner = std::find_if(groups.begin(), groups.end(),
                                        [u](const auto& group) { return group.updateIndex == u; });
        // An update index that belongs to no group is that of the polled devices, whose note has a
        // line of its own.
        if (owner == groups.end()) {
            devicesCancelled << SettingsTexts::tr("更新到设备");
        } else {
            cancelled[std::size_t(owner->number)] << SettingsTexts::tr(owner->updateCaption);
        }
    }
    for (const ParameterGroup& group : groups) {
        const QStringList& captions = cancelled[std::size_t(group.number)];
        if (captions.isEmpty()) continue;
        // The group being written says it with its own outcome, when its write ends.
        if (group.number == writingGroup_) {
            writingGroupCancelled_ << captions;
        } else {
            boxes_.showGroupWrite(group.number, CancelledNote(captions));
        }
    }
    if (!devicesCancelled.isEmpty()) boxes_.showPolledDevicesNote(CancelledNote(devicesCancelled));
}

void ChannelController::cmdReadAlarm_Click(int g) {
    const ParameterGroup& group = ParameterGroups()[std::size_t(g)];
    // Happens before the station is checked, so a refused read changes the count box too.
    boxes_.setTxtDataLength(QString::number(kGroupSize));
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station)) return refuse(problems, group.readCaption);
    engine_.submit([this, station, g, first = group.firstBox] {
        const RegistersRead read = ReadGroup(engine_, station, g);
        // If the request did not go out, the boxes and the state line keep what they show.
        if (!read.request.sent) return;
        // The count decoded is the count sent, whatever the count box holds by now.
        for (const auto& [k, text] : DoAlarmData(read.request.checked, kGroupSize)) {
            boxes_.setTxtChannel(first + k, text);
        }
        status_.setState(ShowHex(read.request.reply));
    });
}

void ChannelController::cmdCurrentSet_Click(int j) {
    const Preset preset = PresetFor(j);
    const int first = ParameterGroups()[std::size_t(preset.group)].firstBox;
    // The preset text is copied unchecked; a bad number is noticed when the row is written.
    // Without a source box the rows get 1 to 20.
    for (int k = 0; k < kGroupSize; ++k) {
        boxes_.setTxtChannel(first + k, preset.fromCurrent ? boxes_.txtCurrent(*preset.fromCurrent)
                                                           : QString::number(k + 1));
    }
}

void ChannelController::cmdWriteEEp_Click(int u) {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station)) {
        // The message has to name the button clicked, and the caption depends on its index.
        return refuse(problems, u == 0 || u == 3 || u == 5
                                    ? QT_TRANSLATE_NOOP("Settings", "更新到设备")
                                    : QT_TRANSLATE_NOOP("Settings", "更新硬件"));
    }
    // The mark lets Esc, or a write of the same group that stops short, cancel this update while
    // it waits.
    engine_.submit([this, station, u] { UpdateParameters(engine_, station, u); }, updateMark(u));
}
