#include "InstrumentController.h"

#include "BoxNumber.h"
#include "ChannelParameters.h"
#include "Clock.h"
#include "CommandRefusal.h"
#include "Frames.h"
#include "InstrumentBoxes.h"
#include "LinkStatus.h"
#include "Messages.h"
#include "ModbusRequests.h"
#include "RecorderClockFields.h"
#include "RecorderMap.h"
#include "RegisterWrites.h"
#include "ReplyCheck.h"
#include "StationBox.h"
#include "TransactionEngine.h"

#include <algorithm>

namespace {

// The pause after each register write of the clock.
constexpr int kClockPauseMs = 500;
// How late the registers may be ready before their time is written again.
constexpr int kClockLateMs = 500;

}  // namespace

InstrumentController::InstrumentController(TransactionEngine& engine, InstrumentBoxes& boxes,
                                           Messages& messages, ComputerClock computerClock)
    : engine_(engine),
      boxes_(boxes),
      messages_(messages),
      computerClock_(std::move(computerClock)) {}

bool InstrumentController::readStation(QStringList& problems, std::uint8_t& station) const {
    return ReadStation(boxes_.txtStationID(), problems, station);
}

void InstrumentController::refuse(const QStringList& problems, const char* button) {
    RefuseCommand(messages_, problems, button);
}

void InstrumentController::cmdTimeRead_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station)) return refuse(problems, "读时钟");
    engine_.submit([this, station] {
        TransactionSpec spec = TransactionSpec::plain(200);
        spec.reply = TransactionSpec::Reply::Return;
        const ReadHoldingRegisters read(station, RecorderMap::kClockRead, 4);
        const TransactionResult result = engine_.transact(read.head(), spec);
        if (!result.sent) return;
        // Only a whole reply to the read may change a box.
        const ClockTexts texts =
            CheckReply(read, result.reply).kind == CheckedReply::Kind::Registers
                ? DecodeClockReply(result.reply)
                : ClockTexts{};
        for (int box = 0; box < kClockBoxCount; ++box) {
            if (texts[std::size_t(box)]) boxes_.setTxtTime(box, *texts[std::size_t(box)]);
        }
        engine_.status().setState(ShowHex(result.reply));
    });
}

void InstrumentController::cmdTimeWrite_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station)) return refuse(problems, "写入电脑时钟");
    // The time is taken when the command runs, not at the click: it may wait behind a download.
    engine_.submit([this, station] { writeClock(station); });
}

void InstrumentController::writeClock(std::uint8_t station) {
    // The four register writes with their pauses come before the coil; their waits are fixed.
    const TransactionSpec reg = SetRegSpec();
    const int leadMs = 4 * (reg.firstWaitMs + reg.secondWaitMs + kClockPauseMs);
    for (int attempt = 0;; ++attempt) {
        const qint64 startMs = engine_.clock().nowMs();
        const QDateTime start = computerClock_();
        const QDateTime commit = CommitMoment(start, leadMs);
        const std::optional<ClockSetting> setting = ClockSettingFor(commit);
        if (!setting) {
            messages_.show(
                {QStringLiteral("电脑时钟的年份 %1 不在 2000 到 2099 之间，设备时钟只能记下"
                                "这些年份。\n“写入电脑时钟”没有发送。")
                     .arg(commit.date().year()),
                 InputProblemTitle(), Message::Icon::Warning});
            return;
        }
        for (int box = 0; box < kClockBoxCount; ++box) {
            boxes_.setTxtTime(box, setting->texts[std::size_t(box)]);
        }
        if (!writeClockRegisters(station, *setting)) return;
        const qint64 commitMs = startMs + start.msecsTo(commit);
        const qint64 leftMs = commitMs - engine_.clock().nowMs();
        // A write held up beyond its known waits (the quiet time after an unanswered request
        // before it) left a stale time in the registers: written once more, they are on time.
        if (leftMs < -kClockLateMs && attempt == 0) continue;
        // Writes that ended early on a whole reply leave time over: the commit waits for its
        // moment.
        if (!engine_.pause(int(std::max<qint64>(0, leftMs)))) return;
        ModbusSetCoil(engine_, station, 0, std::uint8_t(RecorderMap::kCoilSetClock), 1);
        return;
    }
}

bool InstrumentController::writeClockRegisters(std::uint8_t station, const ClockSetting& setting) {
    QStringList missed;
    bool anySent = false;
    for (const ClockWrite& write : setting.writes) {
        const TransactionResult result =
            ModbusSetReg(engine_, station, 0, write.reg, write.high, write.low);
        const WriteRegister request{station, write.reg, std::uint16_t(write.high << 8 | write.low)};
        anySent = anySent || result.sent;
        if (!result.sent || !Acknowledges(request, result.reply)) {
            missed << QStringLiteral("“%1”").arg(QString::fromUtf8(write.part));
        }
        if (result.sent && !engine_.pause(kClockPauseMs)) return false;
    }
    // A closed port sends nothing at all, and says so by the image; no message.
    if (!anySent) return false;
    if (!missed.isEmpty()) {
        // Coil 8 would commit whatever the set registers hold, half old and half new.
        messages_.show({QStringLiteral("设备没有确认设备时钟%1的写入，设备时钟没有改变。")
                            .arg(missed.join(QString())),
                        QStringLiteral("设备时钟"), Message::Icon::Warning});
        return false;
    }
    return true;
}

void InstrumentController::cmdReadInterv_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station)) return refuse(problems, "读记录时间间隔");
    engine_.submit([this, station] {
        const ReadHoldingRegisters read(station, RecorderMap::kRecordInterval, 1);
        const TransactionResult result = engine_.transact(read.head(), TransactionSpec::plain(200));
        if (const auto text = SingleRegisterText(CheckReply(read, result.reply))) {
            boxes_.setTxtRecInt(*text);
        }
    });
}

void InstrumentController::cmdSetRecInt_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    readStation(problems, station);
    const BoxNumber interval =
        BoxNumber::Whole(QStringLiteral("时间间隔"), boxes_.txtRecInt(), 0, 9999);
    if (!interval.ok()) problems << interval.problem();
    if (!problems.isEmpty()) return refuse(problems, "设置记录时间间隔");
    const int v = int(interval.value());
    engine_.submit([this, station, v] {
        ModbusSetReg(engine_, station, 0, std::uint8_t(RecorderMap::kRecordInterval),
                     std::uint8_t(v / 256), std::uint8_t(v % 256));
    });
}

void InstrumentController::cmdBuadRate_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    readStation(problems, station);
    // The codes of the note "1-4800 2-9600 3-14400 4-19200 5-38400".
    const BoxNumber current =
        BoxNumber::Whole(QStringLiteral("当前波特率"), boxes_.txtCurrentBuad(), 1, 5);
    const BoxNumber target =
        BoxNumber::Whole(QStringLiteral("更改为"), boxes_.txtObjectBuad(), 1, 5);
    if (!current.ok()) problems << current.problem();
    if (!target.ok()) problems << target.problem();
    if (!problems.isEmpty()) return refuse(problems, "修改");
    const auto c = std::uint8_t(current.value());
    const auto v = std::uint8_t(target.value());
    engine_.submit([this, station, c, v] {
        ModbusSetReg(engine_, station, std::uint8_t(RecorderMap::kBaudChange >> 8), c, 0, v);
    });
}
