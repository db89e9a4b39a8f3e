#include "RecordCounter.h"

#include "LinkStatus.h"
#include "Messages.h"
#include "ModbusRequests.h"
#include "Questions.h"
#include "RecordBoxReadings.h"
#include "RecordBoxes.h"
#include "RecordRequests.h"
#include "RegisterWrites.h"
#include "ReplyCheck.h"
#include "SerialPort.h"
#include "TransactionEngine.h"

using namespace RecordRequests;

RecordCounter::RecordCounter(TransactionEngine& engine, RecordBoxes& boxes, Messages& messages,
                             Questions& questions)
    : engine_(engine), boxes_(boxes), messages_(messages), questions_(questions) {}

std::optional<std::uint8_t> RecordCounter::station(const QString& command) {
    const BoxNumber number = RecordBoxReadings::Station(boxes_.txtStationID());
    if (number.ok()) return std::uint8_t(number.value());
    messages_.show({number.problem() + QStringLiteral("\n“%1”没有发送请求。").arg(command),
                    InputProblemTitle(), Message::Icon::Warning});
    return std::nullopt;
}

void RecordCounter::readRegisters(const QString& command, std::uint16_t start, std::uint16_t count,
                                  const TransactionSpec& spec, ReplyHandler handler) {
    const auto address = station(command);
    if (!address) return;
    engine_.submit([this, read = ReadHoldingRegisters(*address, start, count), spec,
                    handler = std::move(handler)] {
        const TransactionResult result = engine_.transact(read.head(), spec);
        const CheckedReply checked = CheckReply(read, result.reply);
        if (checked.kind == CheckedReply::Kind::Registers) handler(checked.data);
    });
}

void RecordCounter::cmdPoint_Click() {
    const auto address = RecordBoxReadings::Station(boxes_.txtStationID());
    const auto from = std::uint8_t(address.ok() ? address.value() : 0);
    readRegisters(QStringLiteral("读条数"), kRecordCount, 1, ReadCountSpec(),
                  [this, from](const QByteArray& data) {
                      const auto text = RegisterText(data, 0);
                      if (!text) return;
                      boxes_.setTxtRecord(*text);
                      lastCount_ = ReadCount{from, *text};
                  });
}

void RecordCounter::cmdStartMonitor_Click() {
    readRegisters(QStringLiteral("开始监测"), kMonitor, 2, RegisterReadSpec(),
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setLblStartCount(*text);
                      if (const auto text = RegisterText(data, 1)) {
                          boxes_.setLblMinuterCount(*text);
                      }
                  });
}

void RecordCounter::cmdReadSensorS_Click() {
    readRegisters(QStringLiteral("读传感器总数"), kSensorTotal, 1, RegisterReadSpec(),
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setTxtSensorNum(*text);
                  });
}

bool RecordCounter::userConfirmsClear(std::uint8_t station) {
    const QString held =
        lastCount_ && lastCount_->station == station
            ? QStringLiteral(
                  "设备 %1 中存有 %2 条记录（上次“读条数”读出）。“清条数”将把它们全部清除，")
                  .arg(station)
                  .arg(lastCount_->count)
            : QStringLiteral("“清条数”将把设备 %1 中存储的记录全部清除，").arg(station);
    return questions_.ask(
        {held + QStringLiteral("清除后无法恢复。\n确定要清除吗？"), QStringLiteral("清条数")});
}

void RecordCounter::cmdClearRecCount_Click() {
    const auto address = station(QStringLiteral("清条数"));
    if (!address) return;
    // Asked from the command, when the port is free: a question put inside another command's
    // wait would hold that wait up for as long as it stays open.
    engine_.submit([this, a = *address] {
        // With the port closed there is nothing to ask: the write below sends nothing.
        if (engine_.port().isOpen() && !userConfirmsClear(a)) return;
        const bool open = engine_.port().isOpen();
        const QByteArray zero(2, '\0');
        QByteArray reply;
        engine_.status().setState(ModbusSetRegs(engine_, a, kRecordCount, 1, zero, &reply));
        // A closed port sends nothing and says nothing, as every request does.
        if (!open || !engine_.live()) return;
        if (!Acknowledges(WriteRegisters{a, kRecordCount, zero}, reply)) {
            messages_.show({QStringLiteral("记录仪没有确认把条数写为 0，所以没有发送清除命令，"
                                           "记录没有清除。"),
                            QStringLiteral("清条数"), Message::Icon::Warning});
            return;
        }
        lastCount_.reset();
        const TransactionResult coil = ModbusSetCoil(engine_, a, 0, std::uint8_t(kClearCoil), 1);
        if (coil.sent && !Acknowledges(WriteCoil{a, kClearCoil, true}, coil.reply)) {
            messages_.show({QStringLiteral("记录仪没有确认清除命令，记录可能没有清除。"
                                           "请按“读条数”查看。"),
                            QStringLiteral("清条数"), Message::Icon::Warning});
        }
    });
}

void RecordCounter::cmdWriteREC_Click() {
    const auto address = station(QStringLiteral("清指针"));
    if (!address) return;
    engine_.submit([this, a = *address] {
        engine_.status().setState(
            ModbusSetRegs(engine_, a, kRecordPointer, 2, QByteArray(4, '\0')));
    });
}
