#pragma once

#include "ModbusRequests.h"
#include "ReplyCheck.h"
#include "RequestOutcome.h"

#include <QByteArray>

/// The outcome the engine gives a request that went out on an RTU line and got these bytes.
inline RequestOutcome OutcomeOf(const ModbusRequest& request, const QByteArray& reply) {
    return {AddressOf(request), true, CheckReply(request, reply), reply};
}
