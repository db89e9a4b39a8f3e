#include "RequestTries.h"

#include "SerialPort.h"
#include "TransactionEngine.h"

Tried AskUpTo(TransactionEngine& engine, int tries, const std::function<RequestOutcome()>& ask,
              const std::function<bool(const RequestOutcome&)>& takes, const bool* keepTrying) {
    Tried tried;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        tried.last = ask();
        if (!tried.last.sent || !engine.live()) {
            tried.end = Tried::End::LineLost;
            return tried;
        }
        tried.tries = attempt;
        if (takes(tried.last)) {
            tried.end = Tried::End::Taken;
            return tried;
        }
        // A port that went away while the request waited leaves nothing more to try.
        if (!engine.port().isOpen()) {
            tried.end = Tried::End::LineLost;
            return tried;
        }
        if (keepTrying && !*keepTrying) break;
    }
    tried.end = Tried::End::Failed;
    return tried;
}
