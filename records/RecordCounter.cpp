#include "RecordCounter.h"

#include "Messages.h"
#include "RecordBoxReadings.h"
#include "RecordBoxes.h"
#include "RecordRequests.h"
#include "TransactionEngine.h"

using namespace RecordRequests;

namespace {

constexpr std::uint8_t kReadHolding = 3;

}  // namespace

RecordCounter::RecordCounter(TransactionEngine& engine, RecordBoxes& boxes, Messages& messages)
    : engine_(engine), boxes_(boxes), messages_(messages) {}

std::optional<std::uint8_t> RecordCounter::station(const QString& command) {
    const BoxNumber number = RecordBoxReadings::Station(boxes_.txtStationID());
    if (number.ok()) return std::uint8_t(number.value());
    messages_.show({number.problem() + QStringLiteral("\n“%1”没有发送请求。").arg(command),
                    InputProblemTitle(), Message::Icon::Warning});
    return std::nullopt;
}

void RecordCounter::readRegisters(const QString& command, QByteArray (*head)(std::uint8_t),
                                  const TransactionSpec& spec, int registers,
                                  ReplyHandler handler) {
    const auto address = station(command);
    if (!address) return;
    engine_.submit([this, a = *address, head, spec, registers, handler = std::move(handler)] {
        const TransactionResult result = engine_.transact(head(a), spec);
        if (const auto data = RegisterData(result.reply, a, kReadHolding, registers)) {
            handler(*data);
        }
    });
}

void RecordCounter::cmdPoint_Click() {
    readRegisters(QStringLiteral("读条数"), ReadCountHead, ReadCountSpec(), 1,
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setTxtRecord(*text);
                  });
}

void RecordCounter::cmdStartMonitor_Click() {
    readRegisters(QStringLiteral("开始监测"), MonitorHead, RegisterReadSpec(), 2,
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setLblStartCount(*text);
                      if (const auto text = RegisterText(data, 1)) {
                          boxes_.setLblMinuterCount(*text);
                      }
                  });
}

void RecordCounter::cmdReadSensorS_Click() {
    readRegisters(QStringLiteral("读传感器总数"), SensorTotalHead, RegisterReadSpec(), 1,
                  [this](const QByteArray& data) {
                      if (const auto text = RegisterText(data, 0)) boxes_.setTxtSensorNum(*text);
                  });
}
