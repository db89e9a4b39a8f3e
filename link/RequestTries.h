#pragma once

#include "RequestOutcome.h"

#include <functional>

class TransactionEngine;

/// How a request that may be asked again came out.
struct Tried {
    enum class End {
        Taken,    ///< a try's outcome was taken
        Failed,   ///< every try went out, none was taken
        LineLost  ///< the line was gone: a try sent nothing, or the port closed under it
    };
    End end = End::Failed;
    RequestOutcome last;  ///< the outcome of the last try
    int tries = 0;        ///< tries that went out

    bool taken() const { return end == End::Taken; }
};

/// The one way a request is asked again: ask() runs it, at most tries times, until takes()
/// accepts its outcome. Nothing more is asked once the line is gone (a try that sent nothing,
/// the program ending, or a port that closed while the try waited), nor after a failed try
/// once *keepTrying is false.
Tried AskUpTo(TransactionEngine& engine, int tries, const std::function<RequestOutcome()>& ask,
              const std::function<bool(const RequestOutcome&)>& takes,
              const bool* keepTrying = nullptr);
