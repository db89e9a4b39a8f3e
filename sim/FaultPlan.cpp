/*
 * Keeps the faults in the order they were set and searches them from the newest back, counting
 * down after and times in the stored faults themselves.
 */
#include "FaultPlan.h"

#include <algorithm>

void FaultPlan::add(const Fault& fault) {
    std::erase_if(faults_,
                  [&](const Fault& f) { return f.aim == fault.aim && f.lasts() == fault.lasts(); });
    faults_.push_back(fault);
}

void FaultPlan::clear(std::optional<FaultAim::Kind> aimedAt) {
    if (!aimedAt) {
        faults_.clear();
        return;
    }
    std::erase_if(faults_, [&](const Fault& f) { return f.aim.kind == *aimedAt; });
}

FaultMode FaultPlan::strike(const QByteArray& request) {
    for (auto it = faults_.rbegin(); it != faults_.rend(); ++it) {
        if (!it->aim.hits(request)) continue;
        if (it->after > 0) {
            --it->after;
            continue;
        }
        const FaultMode mode = it->mode;
        // The base of the next reverse iterator points at this same element. Erasing invalidates
        // it, hence the mode copied before and the return after.
        if (it->times > 0 && --it->times == 0) faults_.erase(std::next(it).base());
        return mode;
    }
    return FaultMode{};
}
