/*
 * Shows a message at once, or submits a copy while the engine waits.
 */
#include "DeferredMessages.h"

#include "TransactionEngine.h"

void DeferredMessages::show(const Message& message) {
    if (!engine_.waiting()) {
        shown_.show(message);
        return;
    }
    engine_.submit([this, message] { shown_.show(message); });
}
