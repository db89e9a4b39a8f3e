#pragma once

#include "FaultMode.h"

#include <QString>

#include <cstdint>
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

    std::variant<SetMode, StoreRecord, SetRegister> action;

    /// The command a line gives, or why the line is none (the text after "error ").
    static std::variant<SimCommand, QString> Parse(const QString& line);
};
