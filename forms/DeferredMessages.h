#pragma once

#include "Messages.h"

class TransactionEngine;

/// Messages that never hold up a transaction: one raised while a transaction waits (a click
/// handled inside the wait) is shown as soon as the port is free, in turn with the commands
/// clicked meanwhile; any other is shown at once.
class DeferredMessages : public Messages {
public:
    DeferredMessages(Messages& shown, TransactionEngine& engine) : shown_(shown), engine_(engine) {}
    void show(const Message& message) override;

private:
    Messages& shown_;
    TransactionEngine& engine_;
};
