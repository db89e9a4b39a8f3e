/*
 * Turns one line of text into a SimCommand, or into a message saying why it is none; nothing is
 * carried out here. Parse takes off the first word and picks the branch or helper for it. Most of
 * the older fault commands are respelled as words for Fault::Parse, or get their aim set on its
 * result, so they share one fault grammar. A message travels back as the QString side of the
 * variant.
 */
#include "SimCommand.h"

#include "WholeNumber.h"

#include <QStringList>

#include <optional>

namespace {

using Parsed = std::variant<SimCommand, QString>;

// A message from the fault parser passes through unchanged, so callers can hand over its result
// untested.
Parsed Added(const std::variant<Fault, QString>& fault, bool replacesAll = false) {
    if (const auto* why = std::get_if<QString>(&fault)) return *why;
    return SimCommand{SimCommand::AddFault{std::get<Fault>(fault), replacesAll}};
}

// "fault off [KIND]", "fault ...".
Parsed FaultLine(const QStringList& words) {
    if (!words.isEmpty() && words[0] == QLatin1String("off")) {
        // With no kind given, aimedAt stays empty, which drops every fault.
        if (words.size() == 1) return SimCommand{SimCommand::ClearFaults{}};
        // Two or more words after off give no kind and so end in the same message as an unknown
        // one.
        const auto kind = words.size() == 2 ? FaultAim::KindOf(words[1]) : std::nullopt;
        if (!kind)
            return QStringLiteral("fault off takes any, function, register, write, record or coil");
        return SimCommand{SimCommand::ClearFaults{kind}};
    }
    return Added(Fault::Parse(words));
}

// "late [MS [FUNCTION]]": late on every request, or on the replies to one function.
Parsed LateLine(const QStringList& words) {
    if (words.size() > 2) {
        return QStringLiteral("late takes at most two arguments (ms, and a function code)");
    }
    // Only the time goes to Fault::Parse. Without arguments mid gives an empty list, and the
    // single word "late" is parsed.
    auto fault = Fault::Parse(QStringList{QStringLiteral("late")} + words.mid(0, 1));
    if (words.size() == 2) {
        const auto function = WholeNumber(words[1], 1, 127);
        if (!function) return QStringLiteral("late: \"%1\" is no function code").arg(words[1]);
        // After a failed parse there is no aim to set, and Added returns the message.
        if (auto* f = std::get_if<Fault>(&fault)) f->aim = {FaultAim::Kind::Function, *function};
    }
    return Added(fault, true);
}

Parsed SpoilLine(const QStringList& words) {
    if (words.size() != 3)
        return QStringLiteral("spoil takes a mode, a count to let pass and a count");
    // Testing the counts before they are respelled gives a message in terms of spoil itself. The
    // first may be 0, which lets nothing pass.
    const auto after = WholeNumber(words[1], 0, 1000000);
    const auto times = WholeNumber(words[2], 1, 1000000);
    if (!after || !times)
        return QStringLiteral("spoil: the counts are whole numbers, the second at least 1");
    // "spoil badcrc 2 3" becomes "badcrc after 2 times 3".
    return Added(Fault::Parse(
        {words[0], QStringLiteral("after"), words[1], QStringLiteral("times"), words[2]}));
}

Parsed RecordFaultLine(const QStringList& words) {
    // Here "off" counts only when it stands alone; with more words it is taken for the record.
    if (words.size() == 1 && words[0] == QLatin1String("off")) {
        return SimCommand{SimCommand::ClearFaults{FaultAim::Kind::Record}};
    }
    if (words.size() < 2 || words.size() > 3) {
        return QStringLiteral("recordfault takes a record, badcrc or silent, and a count of tries");
    }
    if (words[1] != QLatin1String("badcrc") && words[1] != QLatin1String("silent")) {
        return QStringLiteral("recordfault: \"%1\" is neither badcrc nor silent").arg(words[1]);
    }
    // "recordfault 5 silent 2" becomes "silent on record 5 times 2". The record and the tries are
    // not tested here but left to Fault::Parse.
    QStringList spelled{words[1], QStringLiteral("on"), QStringLiteral("record"), words[0]};
    if (words.size() == 3) spelled << QStringLiteral("times") << words[2];
    return Added(Fault::Parse(spelled));
}

Parsed SetLine(QStringList words) {
    // The station comes off first, so that exactly a register and a value must remain. The list is
    // a copy, so the caller's words stay whole.
    const auto station = SimCommand::TakeStation(words);
    if (const auto* why = std::get_if<QString>(&station)) return *why;
    if (words.size() != 2) return QStringLiteral("set takes a register and a value");
    const auto reg = WholeNumber(words[0], 0, 65535);
    if (!reg) return QStringLiteral("set: \"%1\" is no register of 0 to 65535").arg(words[0]);
    // The range keeps the cast to 16 bits below from cutting the value.
    const auto value = WholeNumber(words[1], 0, 65535);
    if (!value) return QStringLiteral("set: \"%1\" is no value of 0 to 65535").arg(words[1]);
    return SimCommand{SimCommand::SetRegister{*reg, static_cast<std::uint16_t>(*value),
                                              std::get<std::optional<int>>(station)}};
}

}  // namespace

// From "116 9 station 3" this gives 3 and leaves "116 9". When the word before the last is not
// "station" the result is none, and when the number is bad it is a message; in both cases the
// words stay as they were.
std::variant<std::optional<int>, QString> SimCommand::TakeStation(QStringList& words) {
    if (words.size() < 2 || words[words.size() - 2] != QLatin1String("station")) {
        return std::optional<int>{};
    }
    const auto station = WholeNumber(words.last(), 1, 247);
    if (!station)
        return QStringLiteral("station: \"%1\" is no station of 1 to 247").arg(words.last());
    words.resize(words.size() - 2);
    return station;
}

std::variant<SimCommand, QString> SimCommand::Parse(const QString& line) {
    // Runs of blanks and tabs count as one separator. A blank line gives no words at all, so the
    // empty test must come before takeFirst.
    QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("empty command");
    const QString name = words.takeFirst();

    if (name == QLatin1String("fault")) return FaultLine(words);
    if (name == QLatin1String("normal")) {
        if (!words.isEmpty()) return QStringLiteral("normal takes no argument");
        return SimCommand{ClearFaults{}};
    }
    if (name == QLatin1String("late")) return LateLine(words);
    for (const char* word : {"silent", "badcrc", "garbage", "short", "exception"}) {
        if (name != QLatin1String(word)) continue;
        // These words go through ParseMode alone and get a default aim; the true below makes the
        // new fault replace all others.
        const auto mode = Fault::ParseMode(QStringList{name} + words);
        if (const auto* why = std::get_if<QString>(&mode)) return *why;
        return SimCommand{AddFault{Fault{std::get<FaultMode>(mode), FaultAim{}}, true}};
    }
    if (name == QLatin1String("once")) {
        if (words.isEmpty()) return QStringLiteral("once needs a fault mode");
        // "once badcrc" becomes "badcrc times 1".
        return Added(
            Fault::Parse(words + QStringList{QStringLiteral("times"), QStringLiteral("1")}));
    }
    if (name == QLatin1String("at")) {
        if (words.size() < 2) return QStringLiteral("at takes a register and a fault mode");
        const auto reg = WholeNumber(words[0], 0, 65535);
        if (!reg) return QStringLiteral("at: no register of 0 to 65535");
        auto fault = Fault::Parse(words.mid(1));
        // "at 30 silent" parses "silent" and then aims it at register 30, in place of the aim the
        // parser gave.
        if (auto* f = std::get_if<Fault>(&fault)) f->aim = {FaultAim::Kind::Register, *reg};
        return Added(fault);
    }
    if (name == QLatin1String("spoil")) return SpoilLine(words);
    if (name == QLatin1String("recordfault")) return RecordFaultLine(words);
    if (name == QLatin1String("record")) {
        if (!words.isEmpty()) return QStringLiteral("record takes no argument");
        return SimCommand{StoreRecord{}};
    }
    if (name == QLatin1String("set")) return SetLine(words);
    return QStringLiteral("unknown command \"%1\"").arg(name);
}
