#pragma once

#include "Fault.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

/// One line of the simulator's standard input, understood. Faults are set in one language,
/// "fault MODE [ARG] [on AIM] [after N] [times M]" and "fault off [KIND]", KIND one of any,
/// function, register, write, record (see Fault); the older commands are spellings of it:
///   normal                       fault off
///   silent, badcrc, garbage, short, exception [CODE]
///                                every other fault off, then the mode for every request
///   late [MS [FUNCTION]]         the same, late on every request or on one function only
///   once MODE [ARG]              fault MODE [ARG] times 1
///   at REG MODE [ARG]            fault MODE [ARG] on register REG
///   spoil MODE AFTER TIMES       fault MODE after AFTER times TIMES
///   recordfault N badcrc|silent [TIMES]
///                                fault badcrc|silent on record N [times TIMES]
///   recordfault off              fault off record
/// Beside them: "record" stores a record on every station, "set REG VALUE [station S]" sets a
/// holding register on every station or on one.
struct SimCommand {
    struct AddFault {
        Fault fault;
        /// A bare mode word: the recorder's one lasting mode, in place of every fault.
        bool replacesAll = false;
    };
    /// Drops the faults aimed as said, or every fault.
    struct ClearFaults {
        std::optional<FaultAim::Kind> aimedAt;
    };
    struct StoreRecord {};
    struct SetRegister {
        int reg = 0;
        std::uint16_t value = 0;
        std::optional<int> station;  ///< none: every station of the line
    };

    std::variant<AddFault, ClearFaults, StoreRecord, SetRegister> action;

    /// The command a line gives, or why the line is none (the text after "error ").
    static std::variant<SimCommand, QString> Parse(const QString& line);
    /// Takes a trailing "station S" off words: the station, none when there is none, or why
    /// the words name no station.
    static std::variant<std::optional<int>, QString> TakeStation(QStringList& words);
};
