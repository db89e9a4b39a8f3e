#pragma once

#include "InstrumentOperations.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <functional>

class LinkStatus;
class InstrumentBoxes;
class Messages;
class TransactionEngine;

/// The handlers of the groups 设备时钟, Frame9 "记录时间间隔" and Frame7(1) "波特率".
class InstrumentController {
public:
    using ComputerClock = ::ComputerClock;

    InstrumentController(TransactionEngine& engine, LinkStatus& status, InstrumentBoxes& boxes,
                         Messages& messages,
                         ComputerClock computerClock = &QDateTime::currentDateTime);

    /// "读时钟": the recorder's clock into txtTime.
    void cmdTimeRead_Click();
    /// "写入电脑时钟": when the command comes to run (it may wait behind others), the computer's
    /// clock is read and the time it will show when coil 8 commits goes to the boxes and the
    /// four set registers (year first, 500 ms after each write); coil 8 then goes out at that
    /// moment, but only when all four came back as their echo. Otherwise the user is told
    /// which part of the clock did not reach the recorder. Registers ready too late for their
    /// moment (a write held up beyond its known waits) are written once more.
    void cmdTimeWrite_Click();
    /// "读记录时间间隔" into txtRecInt.
    void cmdReadInterv_Click();
    /// "设置记录时间间隔": txtRecInt, 0 to 9999, to register 0074.
    void cmdSetRecInt_Click();
    /// "修改": the new baud code to register 0A00 plus the current code, both 1 to 5. The
    /// program's own port keeps its rate.
    void cmdBuadRate_Click();

private:
    void writeClock(std::uint8_t station);
    bool readStation(QStringList& problems, std::uint8_t& station) const;
    void refuse(const QStringList& problems, const char* button);

    TransactionEngine& engine_;
    LinkStatus& status_;
    InstrumentBoxes& boxes_;
    Messages& messages_;
    ComputerClock computerClock_;
};
