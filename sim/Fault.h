#pragma once

#include "FaultAim.h"
#include "FaultMode.h"

#include <QString>
#include <QStringList>

#include <variant>

/// One fault of the simulator's one fault language: a mode, the requests it aims at, how many
/// of those it lets pass first and how many it spoils then.
///
///   fault MODE [ARG] [on any|function F|register R|write R|record N|coil C] [after N]
///         [times M]
///
/// MODE is silent, badcrc, garbage, short, late [MS] or exception [CODE]; without "on" the
/// fault strikes every request, without "times" every one after those let pass.
struct Fault {
    FaultMode mode;
    FaultAim aim;
    int after = 0;   ///< requests aimed at that pass first
    int times = -1;  ///< requests spoiled then; -1: every one

    bool lasts() const { return times < 0; }

    /// The fault the words after "fault" give, or why they give none.
    static std::variant<Fault, QString> Parse(const QStringList& words);
    /// The mode a mode word and its argument give (silent, late 700, exception 6, ...), or
    /// why they give none; "normal" is no fault.
    static std::variant<FaultMode, QString> ParseMode(const QStringList& words);
};
