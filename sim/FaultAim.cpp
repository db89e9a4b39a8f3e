/*
 * Turns the words after "on" into an aim and tests raw request frames against one. Parse looks up
 * the kind in a word table, then checks the number against that kind's range; hits takes function,
 * address and count from fixed places in the frame and compares them with the number. The station
 * byte is not looked at, so an aim holds for every station alike.
 */
#include "FaultAim.h"

#include "RegisterMap.h"
#include "WholeNumber.h"

#include <array>
#include <utility>

namespace {

// High byte first, as Modbus sends it. The casts keep a signed char such as 0x80 from spreading
// its sign over the result; the caller must have checked that index + 1 is inside the frame.
int Word16(const QByteArray& frame, int index) {
    return static_cast<std::uint8_t>(frame[index]) << 8 |
           static_cast<std::uint8_t>(frame[index + 1]);
}

constexpr std::array<std::pair<FaultAim::Kind, const char*>, 6> kWords{
    {{FaultAim::Kind::Any, "any"},
     {FaultAim::Kind::Function, "function"},
     {FaultAim::Kind::Register, "register"},
     {FaultAim::Kind::Write, "write"},
     {FaultAim::Kind::Record, "record"},
     {FaultAim::Kind::Coil, "coil"}}};

}  // namespace

bool FaultAim::hits(const QByteArray& request) const {
    if (kind == Kind::Any) return true;
    if (request.size() < 6) return false;
    const int function = static_cast<std::uint8_t>(request[1]);
    const int address = Word16(request, 2);
    // A count only for functions 3, 4 and 16; in functions 5 and 6 these bytes hold the value
    // written, so those branches leave it out.
    const int count = Word16(request, 4);
    switch (kind) {
        case Kind::Function:
            return function == number;
        case Kind::Register:
        case Kind::Write:
            // Holding registers only: the record memory (function 4) is another table.
            if (function == 6) return address == number;
            if (function == 16 || (function == 3 && kind == Kind::Register)) {
                // A read of 4 registers from 10 covers 10 to 13: number 13 is hit, 14 is not.
                return number >= address && number < address + count;
            }
            return false;
        // With count 20, address 40 is record 40 / 20 + 1 = 3, while address 50 hits none. Testing
        // count first keeps the modulo from dividing by zero.
        case Kind::Record:
            // Records are as long as the read asks for, so a record read starts at a multiple
            // of its own count.
            return function == 4 && count > 0 && address % count == 0 &&
                   address / count + 1 == number;
        case Kind::Coil:
            // The recorder's coils are only ever switched one at a time (function 5).
            return function == 5 && address == number;
        case Kind::Any:
            break;
    }
    return true;
}

QString FaultAim::Word(Kind kind) {
    for (const auto& [k, word] : kWords) {
        if (k == kind) return QLatin1String(word);
    }
    return {};
}

std::optional<FaultAim::Kind> FaultAim::KindOf(const QString& word) {
    for (const auto& [k, w] : kWords) {
        if (word == QLatin1String(w)) return k;
    }
    return std::nullopt;
}

std::variant<FaultAim, QString> FaultAim::Parse(const QStringList& words) {
    const auto kind = words.isEmpty() ? std::nullopt : KindOf(words[0]);
    if (!kind) {
        return QStringLiteral("on what: any, function F, register R, write R, record N or coil C");
    }
    FaultAim aim{*kind, 0};
    if (aim.kind == Kind::Any) {
        if (words.size() != 1) return QStringLiteral("on any takes no number");
        return aim;
    }
    const bool isRegister =
        aim.kind == Kind::Register || aim.kind == Kind::Write || aim.kind == Kind::Coil;
    // Function codes stop at 127 because the high bit marks an exception reply.
    const int highest = aim.kind == Kind::Function ? 127
                        : isRegister               ? 65535
                                                   : RegisterMap::kMaxRecords;
    const int lowest = isRegister ? 0 : 1;
    // A missing number, a surplus word and a number WholeNumber refuses all end in the same
    // message below.
    const auto number = words.size() == 2 ? WholeNumber(words[1], lowest, highest) : std::nullopt;
    if (!number) {
        return QStringLiteral("on %1 takes one number of %2 to %3")
            .arg(words[0])
            .arg(lowest)
            .arg(highest);
    }
    aim.number = *number;
    return aim;
}
