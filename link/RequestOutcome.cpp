#include "RequestOutcome.h"

QString RequestOutcome::why() const {
    if (ok()) return {};
    if (!sent) return QStringLiteral("端口未打开");
    if (checked.kind == CheckedReply::Kind::Exception) {
        return QStringLiteral("异常应答（代码 %1）").arg(checked.exceptionCode);
    }
    return checked.why();
}

RequestOutcome Judge(const QByteArray& head, const TransactionResult& result) {
    RequestOutcome outcome;
    if (head.size() >= 4) {
        outcome.address = std::uint16_t(std::uint8_t(head[2]) << 8 | std::uint8_t(head[3]));
    }
    outcome.sent = result.sent;
    outcome.reply = result.reply;
    // Nothing sent, nothing to judge: the check stays at "no reply".
    if (result.sent) outcome.checked = CheckReply(head, result.reply);
    return outcome;
}

RegistersRead RegistersOf(RequestOutcome outcome) {
    RegistersRead read;
    read.request = std::move(outcome);
    if (read.request.checked.kind == CheckedReply::Kind::Registers) {
        const int count = int(read.request.checked.data.size() / 2);
        for (int k = 0; k < count; ++k)
            read.values.push_back(read.request.checked.registerAt(k));
    }
    return read;
}

RequestOutcome Request(TransactionEngine& engine, const QByteArray& head,
                       const TransactionSpec& spec) {
    return Judge(head, engine.transact(head, spec));
}
