#pragma once

#include "RecorderClockFields.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/// The recorder's clock, record interval and baud rate as operations with results. Each runs
/// its requests on the engine: called from a command it is part of that command; the clock
/// write called with the engine idle makes itself a command. No widgets: the window's
/// handlers and the command line both drive them.

/// The computer's clock, read once per clock write; tests give their own.
using ComputerClock = std::function<QDateTime()>;

/// What a clock read gave: its request, and the seven boxes' texts when a whole reply came.
struct ClockRead {
    RequestOutcome request;
    ClockTexts texts;

    bool ok() const { return request.ok(); }
};

/// "读时钟": registers 0075 to 0078. txtState is left to the caller.
ClockRead ReadClock(TransactionEngine& engine, std::uint8_t station);

/// What a clock write did.
struct ClockWriteReport {
    enum class Outcome {
        Committed,             ///< the four registers and coil 8 came back as their echo
        CommitUnconfirmed,     ///< coil 8 went out, but its echo did not come back
        RegistersUnconfirmed,  ///< a set register was not confirmed; coil 8 was not sent
        YearOutOfRange,        ///< the computer's year cannot be set; nothing was sent
        LineLost,              ///< the port was closed: nothing went out
        Ended                  ///< the program ended during the write
    };
    Outcome outcome = Outcome::LineLost;
    /// The setting last chosen: what the boxes show and the registers were to hold.
    std::optional<ClockSetting> setting;
    /// YearOutOfRange: the year of the moment the write would have committed.
    int year = 0;
    /// RegistersUnconfirmed: the parts of the clock not confirmed, as ClockWrite::part.
    QStringList missed;
    /// The four register writes of the last attempt, and coil 8 when it was sent.
    std::vector<RequestOutcome> registers;
    std::optional<RequestOutcome> commit;
};

/// "写入电脑时钟": when it runs, the computer's clock is read and the time it will show when
/// coil 8 commits goes to the four set registers (year first, 500 ms after each write); coil 8
/// then goes out at that moment, but only when all four came back as their echo. Registers
/// ready too late for their moment (a write held up beyond its known waits) are written once
/// more. chosen, when given, is told each setting before its registers are written.
ClockWriteReport WriteClock(TransactionEngine& engine, std::uint8_t station,
                            const ComputerClock& computerClock,
                            const std::function<void(const ClockSetting&)>& chosen = {});

/// The message of a clock write whose year cannot be set.
QString ClockYearProblem(int year);
/// The message of a clock write whose set registers were not all confirmed.
QString ClockUnconfirmedProblem(const QStringList& missed);

/// "读记录时间间隔": register 0074.
RegistersRead ReadRecordInterval(TransactionEngine& engine, std::uint8_t station);
/// "设置记录时间间隔": register 0074 := interval, 0 to 9999 as the caller checked.
RequestOutcome WriteRecordInterval(TransactionEngine& engine, std::uint8_t station, int interval);
/// "修改": register 0A00 plus the current code := the new code, both 1 to 5.
RequestOutcome WriteBaudCode(TransactionEngine& engine, std::uint8_t station, std::uint8_t current,
                             std::uint8_t target);
