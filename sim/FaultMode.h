#pragma once

#include <QByteArray>

#include <random>

/// How the recorder answers a request: normally, or with one of the faults the program has to
/// survive. Which requests a mode strikes is the fault's aim (Fault, FaultPlan).
struct FaultMode {
    enum class Kind { Normal, Silent, Late, BadCrc, Exception, Garbage, Short };

    Kind kind = Kind::Normal;
    int lateMs = 800;
    int exceptionCode = 4;

    /// True when requests are carried out at all: a silent recorder and one that answers
    /// every request with an exception do nothing. The other faults spoil the reply only.
    bool carriesOut() const { return kind != Kind::Silent && kind != Kind::Exception; }
    /// The bytes that go on the line in place of the right reply.
    QByteArray disturb(const QByteArray& reply, std::mt19937& random) const;
};
