/*
 * Sends one register read through the engine with a fixed timing spec.
 */
#include "RealTimeRead.h"

TransactionSpec RealTimeSpec() {
    return TransactionSpec::indicator(200, 300);
}

RequestOutcome ReadModule(TransactionEngine& engine, const RealTimeRequest& request) {
    return engine.transact(request.read(), RealTimeSpec());
}
