#include "RequestOutcome.h"

QString RequestOutcome::why() const {
    if (ok()) return {};
    if (!sent) return QStringLiteral("端口未打开");
    if (checked.kind == CheckedReply::Kind::Exception) {
        return QStringLiteral("异常应答（代码 %1）").arg(checked.exceptionCode);
    }
    return checked.why();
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
