/*
 * Parses the words of a fault command into a Fault, or into a sentence saying why they are wrong.
 * The words are a mode with its arguments, followed by parts that open with "on", "after" or
 * "times", in any order and each at most once. Parse cuts the list at these keywords, gives the
 * first piece to ParseMode and an "on" piece to FaultAim::Parse, and reads the counts itself. The
 * first error ends the parse and the half-filled Fault is dropped.
 */
#include "Fault.h"

#include "WholeNumber.h"

#include <optional>

namespace {

// These words end the piece before them, so none of them can serve as an argument of a mode or an
// aim.
bool IsKeyword(const QString& word) {
    return word == QLatin1String("on") || word == QLatin1String("after") ||
           word == QLatin1String("times");
}

}  // namespace

std::variant<FaultMode, QString> Fault::ParseMode(const QStringList& words) {
    if (words.isEmpty()) return QStringLiteral("a fault needs a mode");
    const QString& name = words[0];
    const qsizetype arguments = words.size() - 1;
    FaultMode mode;
    // The modes without arguments share one check; "late" and "exception" take an optional number
    // and are handled below.
    const std::pair<const char*, FaultMode::Kind> plain[] = {{"silent", FaultMode::Kind::Silent},
                                                             {"badcrc", FaultMode::Kind::BadCrc},
                                                             {"garbage", FaultMode::Kind::Garbage},
                                                             {"short", FaultMode::Kind::Short}};
    for (const auto& [word, kind] : plain) {
        if (name != QLatin1String(word)) continue;
        if (arguments != 0) return QStringLiteral("%1 takes no argument").arg(name);
        mode.kind = kind;
        return mode;
    }
    if (name == QLatin1String("late")) {
        mode.kind = FaultMode::Kind::Late;
        if (arguments > 1) return QStringLiteral("late takes at most one argument (ms)");
        // Without an argument, lateMs keeps the default FaultMode gives it; "late 250" sets it to
        // 250.
        if (arguments == 1) {
            const auto ms = WholeNumber(words[1], 0, 60000);
            if (!ms)
                return QStringLiteral("late: \"%1\" is no delay of 0 to 60000 ms").arg(words[1]);
            mode.lateMs = *ms;
        }
        return mode;
    }
    if (name == QLatin1String("exception")) {
        mode.kind = FaultMode::Kind::Exception;
        if (arguments > 1) return QStringLiteral("exception takes at most one argument (code)");
        if (arguments == 1) {
            const auto code = WholeNumber(words[1], 1, 11);
            if (!code) {
                return QStringLiteral("exception: \"%1\" is no exception code of 1 to 11")
                    .arg(words[1]);
            }
            mode.exceptionCode = *code;
        }
        return mode;
    }
    return QStringLiteral(
               "\"%1\" is no fault mode (silent, badcrc, garbage, short, late, "
               "exception)")
        .arg(name);
}

std::variant<Fault, QString> Fault::Parse(const QStringList& words) {
    // The mode runs up to the first keyword, each part after it up to the next.
    qsizetype at = 0;
    // Takes words up to the next keyword or the end and leaves at on that keyword. In "late 250
    // after 2 times 3" the first call takes "late 250", and later ones take "2" and "3".
    const auto part = [&]() {
        QStringList taken;
        while (at < words.size() && !IsKeyword(words[at]))
            taken << words[at++];
        return taken;
    };
    Fault fault;
    // A list that is empty or opens with a keyword yields an empty piece here, which ParseMode
    // rejects.
    const auto mode = ParseMode(part());
    if (const auto* why = std::get_if<QString>(&mode)) return *why;
    fault.mode = std::get<FaultMode>(mode);
    bool aimed = false, counted = false, limited = false;
    while (at < words.size()) {
        // part stops only at a keyword or the end, so this word is a keyword; what is neither "on"
        // nor "after" below must be "times".
        const QString keyword = words[at++];
        const QStringList rest = part();
        if (keyword == QLatin1String("on")) {
            if (aimed) return QStringLiteral("a fault takes one \"on\"");
            const auto aim = FaultAim::Parse(rest);
            if (const auto* why = std::get_if<QString>(&aim)) return *why;
            fault.aim = std::get<FaultAim>(aim);
            aimed = true;
            continue;
        }
        bool& seen = keyword == QLatin1String("after") ? counted : limited;
        // "after 0" is accepted, but "times" starts at 1.
        const int lowest = keyword == QLatin1String("after") ? 0 : 1;
        const auto count = rest.size() == 1 ? WholeNumber(rest[0], lowest, 1000000) : std::nullopt;
        // A repeated keyword, a missing or extra word and a number out of range all get this one
        // message.
        if (seen || !count) {
            return QStringLiteral("%1 takes one count of %2 to 1000000").arg(keyword).arg(lowest);
        }
        seen = true;
        (keyword == QLatin1String("after") ? fault.after : fault.times) = *count;
    }
    return fault;
}
