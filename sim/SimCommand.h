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
    struct SetRegister {
        int reg = 0;
        std::uint16_t value = 0;
    };

    /// A fault aimed at one record; none clears every aimed fault.
    struct AimRecordFault {
        std::optional<RecordFaults::Aim> fault;
    };

    std::variant<SetMode, StoreRecord, SetRegister, AimRecordFault> action;

    /// The command a line gives, or why the line is none (the text after "error ").
    static std::variant<SimCommand, QString> Parse(const QString& line);
};
