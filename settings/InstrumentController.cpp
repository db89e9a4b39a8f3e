/*
 * Turns clicks in the clock, record interval and baud rate groups into commands on the engine. A
 * handler checks its boxes first: any problem is told to the user and nothing is submitted,
 * otherwise the checked values are captured in a command. When the command runs, it calls the
 * matching operation and, for the reads and the clock write, passes results to the boxes, the
 * status or a message. The commands capture this, so the controller must outlive those still
 * waiting.
 */
#include "InstrumentController.h"

#include "BoxNumber.h"
#include "ChannelParameters.h"
#include "CommandRefusal.h"
#include "Frames.h"
#include "InstrumentBoxes.h"
#include "InstrumentOperations.h"
#include "LinkStatus.h"
#include "Messages.h"
#include "ModbusRequests.h"
#include "RecorderClockFields.h"
#include "RegisterText.h"
#include "SettingsTexts.h"
#include "StationBox.h"

// The engine, status, boxes and messages are kept as references and must outlive the controller;
// only the clock function is owned.
InstrumentController::InstrumentController(TransactionEngine& engine, LinkStatus& status,
                                           InstrumentBoxes& boxes, Messages& messages,
                                           ComputerClock computerClock)
    : engine_(engine),
      status_(status),
      boxes_(boxes),
      messages_(messages),
      computerClock_(std::move(computerClock)) {}

bool InstrumentController::readStation(QStringList& problems, std::uint8_t& station) const {
    return ReadStation(boxes_.txtStationID(), problems, station);
}

// The button is the untranslated caption, marked at the call and translated here.
void InstrumentController::refuse(const QStringList& problems, const char* button) {
    RefuseCommand(messages_, problems, SettingsTexts::tr(button));
}

void InstrumentController::cmdTimeRead_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station))
        return refuse(problems, QT_TRANSLATE_NOOP("Settings", "读时钟"));
    engine_.submit([this, station] {
        const ClockRead read = ReadClock(engine_, station);
        // When nothing went out there is no reply to show, so the boxes and the status stay as
        // they are.
        if (!read.request.sent) return;
        for (int box = 0; box < kClockBoxCount; ++box) {
            // A box without a decoded text keeps what it shows; ReadClock decodes only a whole
            // reply.
            if (read.texts[std::size_t(box)]) boxes_.setTxtTime(box, *read.texts[std::size_t(box)]);
        }
        // Set for a damaged or missing reply too, since ReadClock leaves the status to its caller.
        status_.setState(ShowHex(read.request.reply));
    });
}

void InstrumentController::cmdTimeWrite_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station))
        return refuse(problems, QT_TRANSLATE_NOOP("Settings", "写入电脑时钟"));
    // The time is taken when the command runs, not at the click: it may wait behind a download.
    engine_.submit([this, station] { writeClock(station); });
}

void InstrumentController::writeClock(std::uint8_t station) {
    // The callback fills the boxes before the registers are written. It runs a second time, with a
    // later time, if the write is repeated, and not at all for a setting whose year is out of
    // range.
    const ClockWriteReport report =
        WriteClock(engine_, station, computerClock_, [this](const ClockSetting& setting) {
            for (int box = 0; box < kClockBoxCount; ++box)
                boxes_.setTxtTime(box, setting.texts[std::size_t(box)]);
        });
    switch (report.outcome) {
        case ClockWriteReport::Outcome::YearOutOfRange:
            messages_.show(
                {ClockYearProblem(report.year), InputProblemTitle(), Message::Icon::Warning});
            break;
        case ClockWriteReport::Outcome::RegistersUnconfirmed:
            messages_.show({ClockUnconfirmedProblem(report.missed), SettingsTexts::tr("设备时钟"),
                            Message::Icon::Warning});
            break;
        // A closed port sends nothing at all, and says so by the image; the coil's echo shows
        // in txtState.
        default:
            break;
    }
}

void InstrumentController::cmdReadInterv_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    if (!readStation(problems, station))
        return refuse(problems, QT_TRANSLATE_NOOP("Settings", "读记录时间间隔"));
    engine_.submit([this, station] {
        const RegistersRead read = ReadRecordInterval(engine_, station);
        // Without a usable register value the box keeps its text.
        if (const auto text = SingleRegisterText(read.request.checked)) {
            boxes_.setTxtRecInt(*text);
        }
    });
}

void InstrumentController::cmdSetRecInt_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    // The result is ignored on purpose: a bad station is already in problems, and going on lets
    // one message name a bad interval as well. Station 0 is never sent, because the non-empty list
    // returns first.
    readStation(problems, station);
    const BoxNumber interval =
        BoxNumber::Whole(SettingsTexts::tr("时间间隔"), boxes_.txtRecInt(), 0, 9999);
    if (!interval.ok()) problems << interval.problem();
    if (!problems.isEmpty())
        return refuse(problems, QT_TRANSLATE_NOOP("Settings", "设置记录时间间隔"));
    // At most 9999, so the later narrowing to 16 bits loses nothing.
    const int v = int(interval.value());
    engine_.submit([this, station, v] { WriteRecordInterval(engine_, station, v); });
}

void InstrumentController::cmdBuadRate_Click() {
    QStringList problems;
    std::uint8_t station = 0;
    // As with the interval, all three boxes are checked before refusing, so the user sees every
    // problem at once.
    readStation(problems, station);
    // The codes of the note "1-4800 2-9600 3-14400 4-19200 5-38400".
    const BoxNumber current =
        BoxNumber::Whole(SettingsTexts::tr("当前波特率"), boxes_.txtCurrentBuad(), 1, 5);
    const BoxNumber target =
        BoxNumber::Whole(SettingsTexts::tr("更改为"), boxes_.txtObjectBuad(), 1, 5);
    if (!current.ok()) problems << current.problem();
    if (!target.ok()) problems << target.problem();
    if (!problems.isEmpty()) return refuse(problems, QT_TRANSLATE_NOOP("Settings", "修改"));
    // Both codes are 1 to 5 here and fit a byte. The current code selects the register and the
    // target is its value: from 2 to 4, register 0A02 is given 4, which is 9600 to 19200.
    const auto c = std::uint8_t(current.value());
    const auto v = std::uint8_t(target.value());
    engine_.submit([this, station, c, v] { WriteBaudCode(engine_, station, c, v); });
}
