#pragma once

#include "ReplyCheck.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

/// What one request came to, as the transaction engine checked it: whether it went out, and
/// what the bytes taken are to it. An operation that fails names its request by the register
/// or coil it asked.
struct RequestOutcome {
    std::uint16_t address = 0;  ///< the register or coil the request names
    bool sent = false;          ///< false: the port was closed or gone, nothing went out
    CheckedReply checked;       ///< the reply judged against the request; NoReply when unsent
    QByteArray reply;           ///< the bytes taken for it, for the trace in txtState

    /// The registers asked for, or the write's own echo, came back.
    bool ok() const {
        return sent && (checked.kind == CheckedReply::Kind::Registers ||
                        checked.kind == CheckedReply::Kind::Echo);
    }
};

/// What a read of registers gave: its request, and the registers when they came.
struct RegistersRead {
    RequestOutcome request;
    std::vector<std::uint16_t> values;  ///< the registers asked for, in order; empty otherwise

    bool ok() const { return request.ok(); }
};

/// The registers of a read's outcome, when they came.
RegistersRead RegistersOf(RequestOutcome outcome);
