#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

/// Which requests a fault strikes: every request, those of one function, those that read or
/// write one holding register, those that write it, the reads of one stored record, or the
/// writes of one coil.
struct FaultAim {
    enum class Kind { Any, Function, Register, Write, Record, Coil };

    Kind kind = Kind::Any;
    /// The function code, the register address, the record counted from 1, or the coil.
    int number = 0;

    /// Whether the fault strikes request, a whole frame.
    bool hits(const QByteArray& request) const;

    /// "any", "function F", "register R", "write R", "record N" or "coil C", the words after
    /// "on".
    static std::variant<FaultAim, QString> Parse(const QStringList& words);
    /// The word that names a kind of aim, and the kind a word names.
    static QString Word(Kind kind);
    static std::optional<Kind> KindOf(const QString& word);

    bool operator==(const FaultAim&) const = default;
};
