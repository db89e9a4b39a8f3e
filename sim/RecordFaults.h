#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <variant>

/// Faults aimed at single records: the reply to a read of record n only is spoiled or held
/// back, for its next few tries or every time, so that a master's retries can be watched.
class RecordFaults {
public:
    enum class Kind { BadCrc, Silent };
    struct Aim {
        int record = 1;  ///< counted from 1
        Kind kind = Kind::BadCrc;
        int times = -1;  ///< tries spoiled; -1: every try
    };

    /// Aims a fault at a record, in place of any aimed at it before.
    void aim(const Aim& fault) { aimed_[fault.record] = fault; }
    void clear() { aimed_.clear(); }

    /// The fault that strikes request, a whole frame: a function-4 read that starts at the
    /// first register of an aimed record, records being as long as the read asks for. One
    /// of the record's tries is used up.
    std::optional<Kind> strike(const QByteArray& request);

    /// "recordfault N badcrc|silent [TIMES]" or "recordfault off", the words after the name.
    /// Gives the fault (nothing for off) or why the words are none.
    static std::variant<std::optional<Aim>, QString> Parse(const QStringList& arguments);

private:
    std::map<int, Aim> aimed_;
};
