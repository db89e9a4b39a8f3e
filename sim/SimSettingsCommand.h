#pragma once

#include "FaultMode.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

/// A fault aimed at some requests only: the next request, or every request that reads or
/// writes one register.
struct AimedFault {
    FaultMode mode;
    std::optional<int> reg;  ///< the register aimed at; none: every request
    bool once = false;       ///< only the next request it hits

    /// Whether the fault applies to a request frame.
    bool hits(const QByteArray& frame) const;
};

/// The lines of the simulator's standard input that aim faults and print the recorder's side:
///   once MODE [ARG]            the next request only is answered in MODE
///   at REG MODE [ARG]          requests for register REG are answered in MODE until "normal"
///   show register REG          a holding register as a read sees it now
///   show committed REG         a channel register's value as its update coil last committed it
///   show coil N                how often coil N was switched on
///   show clock                 the recorder's clock, yyyy-MM-dd HH:mm:ss
///   show baud                  the baud code and the rate the line runs at ("any" until changed)
struct SimSettingsCommand {
    struct Aim {
        AimedFault fault;
    };
    struct Show {
        enum class What { Register, Committed, Coil, Clock, Baud };
        What what = What::Register;
        int number = 0;
    };

    std::variant<Aim, Show> action;

    /// Nothing when the line is none of these commands; else the command or why it is wrong.
    static std::optional<std::variant<SimSettingsCommand, QString>> Parse(const QString& line);
};
