#pragma once

#include "ReplyCheck.h"
#include "TransactionEngine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

/// What one request of an operation came to: whether it went out, and what the bytes taken
/// are to it. An operation that fails names its request by the register or coil it asked.
struct RequestOutcome {
    std::uint16_t address = 0;  ///< the register or coil the request names
    bool sent = false;          ///< false: the port was closed or gone, nothing went out
    CheckedReply checked;       ///< the reply judged against the request; NoReply when unsent
    QByteArray reply;           ///< every byte taken, for the trace in txtState

    /// The registers asked for, or the write's own echo, came back.
    bool ok() const {
        return sent && (checked.kind == CheckedReply::Kind::Registers ||
                        checked.kind == CheckedReply::Kind::Echo);
    }
    /// Why it is not ok, in words: the port, the reply check's reason or the exception code;
    /// empty when ok.
    QString why() const;
};

/// What a read of registers gave: its request, and the registers when they came.
struct RegistersRead {
    RequestOutcome request;
    std::vector<std::uint16_t> values;  ///< the registers asked for, in order; empty otherwise

    bool ok() const { return request.ok(); }
};

/// The outcome of a transaction already run for head (a frame or its first six bytes).
RequestOutcome Judge(const QByteArray& head, const TransactionResult& result);
/// The registers of a read's outcome, when they came.
RegistersRead RegistersOf(RequestOutcome outcome);

/// One request through the engine, judged. Called from a command it is part of that command.
RequestOutcome Request(TransactionEngine& engine, const QByteArray& head,
                       const TransactionSpec& spec);

/// The same for a request value of ModbusRequests.h.
template <ModbusRequest Sent>
RequestOutcome Judge(const Sent& request, const TransactionResult& result) {
    return Judge(request.head(), result);
}
template <ModbusRequest Sent>
RequestOutcome Request(TransactionEngine& engine, const Sent& request,
                       const TransactionSpec& spec) {
    return Request(engine, request.head(), spec);
}
