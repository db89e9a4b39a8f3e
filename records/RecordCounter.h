#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class LinkStatus;
class Messages;
class Questions;
class RecordBoxes;
class TransactionEngine;
struct RegistersRead;

/// The handlers of the record counter Frame14(1) ("读条数", "清条数", the hidden "清指针"),
/// of the storage monitor Frame8 ("开始监测") and of the hidden "读传感器总数". Each reads
/// the station box, refuses with a message naming it when it gives no address, and runs as a
/// command of the engine. A value is taken only from a whole reply of its kind.
class RecordCounter {
public:
    RecordCounter(TransactionEngine& engine, LinkStatus& status, RecordBoxes& boxes,
                  Messages& messages, Questions& questions);

    /// "读条数": register 0079 into txtRecord.
    void cmdPoint_Click();
    /// "开始监测": registers 007C and 007D into lblStartCount and lblMinuterCount.
    void cmdStartMonitor_Click();
    /// "读传感器总数": register 0088 into txtSensorNum.
    void cmdReadSensorS_Click();
    /// "清条数": when the port is free, asks first, naming the count "读条数" last read from the
    /// station; on "是" register 0079 := 0 (function 16), then coil 3 on once the recorder
    /// echoed the write. Nothing is sent on "否". txtRecord keeps its text until the next Read
    /// Count.
    void cmdClearRecCount_Click();
    /// "清指针": registers 007A and 007B := 0 (function 16).
    void cmdWriteREC_Click();

private:
    using ReplyHandler = std::function<void(const QByteArray& data)>;
    std::optional<std::uint8_t> station(const QString& command);
    using Read = RegistersRead (*)(TransactionEngine&, std::uint8_t);
    void readRegisters(const QString& command, Read read, ReplyHandler handler);

    bool userConfirmsClear(std::uint8_t station);

    TransactionEngine& engine_;
    LinkStatus& status_;
    RecordBoxes& boxes_;
    Messages& messages_;
    Questions& questions_;
    /// The count the last Read Count took, and from which station.
    struct ReadCount {
        std::uint8_t station;
        QString count;
    };
    std::optional<ReadCount> lastCount_;
};
