#include "InstrumentOperations.h"

#include "ChannelParameters.h"
#include "Clock.h"
#include "ModbusRequests.h"
#include "RecorderMap.h"
#include "RegisterWrites.h"
#include "SettingsTexts.h"

#include <algorithm>

namespace {

// The pause after each register write of the clock.
constexpr int kClockPauseMs = 500;
// How late the registers may be ready before their time is written again.
constexpr int kClockLateMs = 500;

using Outcome = ClockWriteReport::Outcome;

// The four set registers; the outcome when coil 8 must not commit them.
std::optional<Outcome> WriteClockRegisters(TransactionEngine& engine, std::uint8_t station,
                                           const ClockSetting& setting, ClockWriteReport& report) {
    report.registers.clear();
    report.missed.clear();
    bool anySent = false;
    for (const ClockWrite& write : setting.writes) {
        RequestOutcome outcome =
            ModbusSetReg(engine, station, write.reg, std::uint16_t(write.high << 8 | write.low));
        anySent = anySent || outcome.sent;
        if (!outcome.ok()) report.missed << SettingsTexts::tr(write.part);
        const bool sent = outcome.sent;
        report.registers.push_back(std::move(outcome));
        if (sent && !engine.pause(kClockPauseMs)) return Outcome::Ended;
    }
    // A closed port sends nothing at all: there is no part to name.
    if (!anySent) {
        report.missed.clear();
        return Outcome::LineLost;
    }
    // Coil 8 would commit whatever the set registers hold, half old and half new.
    if (!report.missed.isEmpty()) return Outcome::RegistersUnconfirmed;
    return std::nullopt;
}

ClockWriteReport RunClockWrite(TransactionEngine& engine, std::uint8_t station,
                               const ComputerClock& computerClock,
                               const std::function<void(const ClockSetting&)>& chosen) {
    ClockWriteReport report;
    // The four register writes with their pauses come before the coil; their waits are fixed.
    const TransactionSpec reg = SetRegSpec();
    const int leadMs = 4 * (reg.firstWaitMs + reg.secondWaitMs + kClockPauseMs);
    for (int attempt = 0;; ++attempt) {
        const qint64 startMs = engine.clock().nowMs();
        const QDateTime start = computerClock();
        const QDateTime commit = CommitMoment(start, leadMs);
        report.setting = ClockSettingFor(commit);
        if (!report.setting) {
            report.outcome = Outcome::YearOutOfRange;
            report.year = commit.date().year();
            return report;
        }
        if (chosen) chosen(*report.setting);
        if (const auto failed = WriteClockRegisters(engine, station, *report.setting, report)) {
            report.outcome = *failed;
            return report;
        }
        const qint64 commitMs = startMs + start.msecsTo(commit);
        const qint64 leftMs = commitMs - engine.clock().nowMs();
        // A write held up beyond its known waits (the quiet time after an unanswered request
        // before it) left a stale time in the registers: written once more, they are on time.
        if (leftMs < -kClockLateMs && attempt == 0) continue;
        // Writes that ended early on a whole reply leave time over: the commit waits for its
        // moment.
        if (!engine.pause(int(std::max<qint64>(0, leftMs)))) {
            report.outcome = Outcome::Ended;
            return report;
        }
        report.commit = ModbusSetCoil(engine, station, RecorderMap::kCoilSetClock, true);
        report.outcome = report.commit->ok() ? Outcome::Committed : Outcome::CommitUnconfirmed;
        if (!report.commit->sent) report.outcome = Outcome::LineLost;
        return report;
    }
}

}  // namespace

ClockRead ReadClock(TransactionEngine& engine, std::uint8_t station) {
    TransactionSpec spec = TransactionSpec::plain(200);
    spec.reply = TransactionSpec::Reply::Return;
    ClockRead read;
    read.request = engine.transact(ReadHoldingRegisters(station, RecorderMap::kClockRead, 4), spec);
    // Only a whole reply to the read may give a box its text.
    if (read.request.checked.kind == CheckedReply::Kind::Registers) {
        read.texts = DecodeClockReply(read.request.reply);
    }
    return read;
}

ClockWriteReport WriteClock(TransactionEngine& engine, std::uint8_t station,
                            const ComputerClock& computerClock,
                            const std::function<void(const ClockSetting&)>& chosen) {
    if (engine.busy()) return RunClockWrite(engine, station, computerClock, chosen);
    ClockWriteReport report;
    engine.submit([&] { report = RunClockWrite(engine, station, computerClock, chosen); });
    return report;
}

QString ClockYearProblem(int year) {
    return SettingsTexts::tr(
               "电脑时钟的年份 %1 不在 2000 到 2099 之间，设备时钟只能记下"
               "这些年份。\n“写入电脑时钟”没有发送。")
        .arg(year);
}

QString ClockUnconfirmedProblem(const QStringList& missed) {
    return SettingsTexts::tr("设备没有确认设备时钟%1的写入，设备时钟没有改变。")
        .arg(SettingsTexts::QuotedList(missed));
}

RegistersRead ReadRecordInterval(TransactionEngine& engine, std::uint8_t station) {
    return RegistersOf(
        engine.transact(ReadHoldingRegisters(station, RecorderMap::kRecordInterval, 1),
                        TransactionSpec::plain(200)));
}

RequestOutcome WriteRecordInterval(TransactionEngine& engine, std::uint8_t station, int interval) {
    return ModbusSetReg(engine, station, RecorderMap::kRecordInterval, std::uint16_t(interval));
}

RequestOutcome WriteBaudCode(TransactionEngine& engine, std::uint8_t station, std::uint8_t current,
                             std::uint8_t target) {
    return ModbusSetReg(engine, station, std::uint16_t(RecorderMap::kBaudChange + current), target);
}
