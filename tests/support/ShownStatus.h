#pragma once

#include "LinkStatus.h"
#include "StatusPresenter.h"
#include "TransactionEngine.h"

/// What the window shows of an engine's transactions, for a test that sets the engine up on a
/// line of its own (EngineOnAFakePort and SimulatedLine have theirs): the status, filled by
/// its presenter from the engine's steps.
struct ShownStatus {
    explicit ShownStatus(TransactionEngine& engine) { engine.setWatcher(&presenter); }
    ShownStatus(const ShownStatus&) = delete;
    ShownStatus& operator=(const ShownStatus&) = delete;

    LinkStatus status;
    StatusPresenter presenter{status};
};
