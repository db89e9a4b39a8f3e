#pragma once

#include "FaultMode.h"
#include "RecordFaults.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

/// One line of the simulator's standard input, understood.
struct SimCommand {
    struct SetMode {
        FaultMode mode;
    };
    struct StoreRecord {};
    /// A fault for a few requests only: the times requests after the next after ones are
    /// answered in mode, then the lasting mode holds again.
    struct Spoil {
        FaultMode mode;
        int after = 0;
        int times = 1;
    };
    struct SetRegister {
        int reg = 0;
        std::uint16_t value = 0;
    };

    /// A fault aimed at one record; none clears every aimed fault.
    struct AimRecordFault {
        std::optional<RecordFaults::Aim> fault;
    };

    std::variant<SetMode, StoreRecord, SetRegister, Spoil, AimRecordFault> action;

    /// The command a line gives, or why the line is none (the text after "error ").
    static std::variant<SimCommand, QString> Parse(const QString& line);
};
