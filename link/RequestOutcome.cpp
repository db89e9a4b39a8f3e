#include "RequestOutcome.h"

RegistersRead RegistersOf(RequestOutcome outcome) {
    RegistersRead read;
    read.request = std::move(outcome);
    if (read.request.checked.kind == CheckedReply::Kind::Registers) {
        const int count = int(read.request.checked.data.size() / 2);
        for (int k = 0; k < count; ++k)
            read.values.push_back(read.request.checked.registerAt(k));
    }
    return read;
}
