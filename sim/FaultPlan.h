#pragma once

#include "Fault.h"

#include <QByteArray>

#include <optional>
#include <vector>

/// The faults set on the simulator's command line, and the mode each request is answered in.
/// The newest fault aimed at a request decides; one it lets pass leaves the request to the
/// faults set before it, so that a counted fault set over a lasting one spoils its few
/// requests and the lasting one holds again around them.
class FaultPlan {
public:
    /// Adds a fault in place of one set before on the same requests with the same kind of
    /// duration (lasting or counted).
    void add(const Fault& fault);
    /// Drops every fault, or those of one kind of aim.
    void clear(std::optional<FaultAim::Kind> aimedAt = std::nullopt);

    /// The mode request, a whole frame, is answered in; the faults it passes or strikes count
    /// it, and one used up is dropped.
    FaultMode strike(const QByteArray& request);

    bool empty() const { return faults_.empty(); }

private:
    std::vector<Fault> faults_;  // oldest first
};
