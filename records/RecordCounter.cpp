/*
 * Turns clicks on the counter and monitor buttons into requests to the recorder. The station box
 * is read and checked at the click; a lambda submitted to the engine then does the transaction and
 * puts the result into the boxes, the status or a message. The reads share readRegisters and
 * differ in the request function and the handler that unpacks the data. lastCount_ ties two
 * commands together: a count read fills it, the clear question quotes it, and a clear drops it.
 */
#include "RecordCounter.h"

#include "CounterOperations.h"
#include "LinkStatus.h"
#include "Messages.h"
#include "Questions.h"
#include "RecordBoxReadings.h"
#include "RecordBoxes.h"
#include "RecordRequests.h"
#include "RecordsTexts.h"
#include "RegisterText.h"
#include "SerialPort.h"
#include "TransactionEngine.h"

RecordCounter::RecordCounter(TransactionEngine& engine, LinkStatus& status, RecordBoxes& boxes,
                             Messages& messages, Questions& questions)
    : engine_(engine), status_(status), boxes_(boxes), messages_(messages), questions_(questions) {}

// Shows the problem itself before returning nullopt, so callers only have to leave; command serves
// just to name the button in that message.
std::optional<std::uint8_t> RecordCounter::station(const QString& command) {
    const BoxNumber number = RecordBoxReadings::Station(boxes_.txtStationID());
    if (number.ok()) return std::uint8_t(number.value());
    messages_.show({RecordsTexts::tr("%1\n“%2”没有发送请求。").arg(number.problem(), command),
                    InputProblemTitle(), Message::Icon::Warning});
    return std::nullopt;
}

void RecordCounter::readRegisters(const QString& command, Read read, ReplyHandler handler) {
    const auto address = station(command);
    if (!address) return;
    // The address is captured by value, so editing the station box while the command is queued
    // does not redirect it to another recorder.
    engine_.submit([this, a = *address, read, handler = std::move(handler)] {
        const RegistersRead result = read(engine_, a);
        if (result.ok()) handler(result.request.checked.data);
    });
}

void RecordCounter::cmdPoint_Click() {
    const auto address = RecordBoxReadings::Station(boxes_.txtStationID());
    // The 0 for a bad address does not reach lastCount_: readRegisters checks the same box,
    // refuses, and the handler is not run.
    const auto from = std::uint8_t(address.ok() ? address.value() : 0);
    readRegisters(RecordsTexts::tr("读条数"), ReadRecordCount,
                  [this, from](const QByteArray& data) {
                      const auto text = RegisterText(data, 0);
                      if (!text) return;
                      boxes_.setTxtRecord(*text);
                      lastCount_ = ReadCount{from, *text};
                  });
}

void RecordCounter::cmdStartMonitor_Click() {
    // Each register is taken on its own, so one without a text leaves its label as it was and does
    // not hold back the other.
    readRegisters(RecordsTexts::tr("开始监测"), ReadMonitor, [this](const QByteArray& data) {
        if (const auto text = RegisterText(data, 0)) boxes_.setLblStartCount(*text);
        if (const auto text = RegisterText(data, 1)) {
            boxes_.setLblMinuterCount(*text);
        }
    });
}

void RecordCounter::cmdReadSensorS_Click() {
    readRegisters(RecordsTexts::tr("读传感器总数"), ReadSensorTotal,
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setTxtSensorNum(*text);
                  });
}

bool RecordCounter::userConfirmsClear(std::uint8_t station) {
    // The count is quoted only for the station it was read from: after a read from station 2, a
    // clear of station 3 asks without a number.
    const QString held =
        lastCount_ && lastCount_->station == station
            ? RecordsTexts::tr(
                  "设备 %1 中存有 %2 条记录（上次“读条数”读出）。“清条数”将把它们全部"
                  "清除，清除后无法恢复。\n确定要清除吗？")
                  .arg(station)
                  .arg(lastCount_->count)
            : RecordsTexts::tr(
                  "“清条数”将把设备 %1 中存储的记录全部清除，清除后无法恢复。\n"
                  "确定要清除吗？")
                  .arg(station);
    return questions_.ask({held, RecordsTexts::tr("清条数")});
}

void RecordCounter::cmdClearRecCount_Click() {
    const auto address = station(RecordsTexts::tr("清条数"));
    if (!address) return;
    // Asked from the command, when the port is free: a question put inside another command's
    // wait would hold that wait up for as long as it stays open.
    engine_.submit([this, a = *address] {
        // With the port closed there is nothing to ask: the write below sends nothing.
        if (engine_.port().isOpen() && !userConfirmsClear(a)) return;
        // Taken after the question and before the write, so the test below can tell a port that
        // was already closed, which stays silent, from a write that went unconfirmed.
        const bool open = engine_.port().isOpen();
        const ZeroWrite zero = ZeroRecordCount(engine_, a);
        status_.setState(zero.shown);
        // A closed port sends nothing and says nothing, as every request does.
        if (!open || !engine_.live()) return;
        if (!zero.request.ok()) {
            messages_.show({RecordsTexts::tr("记录仪没有确认把条数写为 0，所以没有发送清除命令，"
                                             "记录没有清除。"),
                            RecordsTexts::tr("清条数"), Message::Icon::Warning});
            return;
        }
        // The recorder has confirmed the 0, so the remembered count is stale even if the coil
        // command below fails.
        lastCount_.reset();
        const RequestOutcome coil = ClearRecords(engine_, a);
        if (coil.sent && !coil.ok()) {
            messages_.show({RecordsTexts::tr("记录仪没有确认清除命令，记录可能没有清除。"
                                             "请按“读条数”查看。"),
                            RecordsTexts::tr("清条数"), Message::Icon::Warning});
        }
    });
}

void RecordCounter::cmdWriteREC_Click() {
    const auto address = station(RecordsTexts::tr("清指针"));
    if (!address) return;
    // No question and no message here: the outcome shows only as the link state.
    engine_.submit([this, a = *address] { status_.setState(ZeroRecordPointer(engine_, a).shown); });
}
