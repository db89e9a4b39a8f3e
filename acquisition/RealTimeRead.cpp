#include "RealTimeRead.h"

QByteArray RealTimeHead(const RealTimeRequest& request) {
    QByteArray head;
    head.reserve(6);
    head.append(char(request.D1));
    head.append(char(request.d2));
    head.append(char(request.d5));
    head.append(char(request.d3));
    head.append(char(0));
    head.append(char(request.d4));
    return head;
}

TransactionSpec RealTimeSpec() {
    return TransactionSpec::indicator(200, 300);
}

TransactionResult ReadModule(TransactionEngine& engine, const RealTimeRequest& request) {
    return engine.transact(RealTimeHead(request), RealTimeSpec());
}
