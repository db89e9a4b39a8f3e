#include "RealTimeRead.h"

TransactionSpec RealTimeSpec() {
    return TransactionSpec::indicator(200, 300);
}

TransactionResult ReadModule(TransactionEngine& engine, const RealTimeRequest& request) {
    return engine.transact(request.read().head(), RealTimeSpec());
}
