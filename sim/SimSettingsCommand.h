#pragma once

#include <QString>

#include <optional>
#include <variant>

/// The lines of the simulator's standard input that print the recorder's side, of the line's
/// first station or, with a trailing "station S", of station S:
///   show register REG          a holding register as a read sees it now
///   show committed REG         a channel register's value as its update coil last committed it
///   show coil N                how often coil N was switched on
///   show clock                 the recorder's clock, yyyy-MM-dd HH:mm:ss
///   show baud                  the baud code and the rate the line runs at ("any" until changed)
struct SimSettingsCommand {
    struct Show {
        enum class What { Register, Committed, Coil, Clock, Baud };
        What what = What::Register;
        int number = 0;
        std::optional<int> station;  ///< none: the line's first station
    };

    Show show;

    /// Nothing when the line is none of these commands; else the command or why it is wrong.
    static std::optional<std::variant<SimSettingsCommand, QString>> Parse(const QString& line);
};
