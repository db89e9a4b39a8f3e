/*
 * Follows the requests a station has carried out and keeps what its registers alone do not show.
 * For each one, observe counts a coil switched on, copies the staged registers of an update coil
 * into committed_, and notes a baud change. The copies come from the station's mapping, so earlier
 * writes must be stored there by then.
 */
#include "SettingsState.h"

#include "LiveValues.h"
#include "RecorderStation.h"
#include "RegisterMap.h"

using namespace RegisterMap;

namespace {

int Word(const QByteArray& frame, int index) {
    return static_cast<std::uint8_t>(frame[index]) << 8 |
           static_cast<std::uint8_t>(frame[index + 1]);
}

struct Commit {
    int coil;
    int first;
    int count;
};

// Each update coil makes one group of staged registers the recorder's working values.
constexpr Commit kCommits[] = {{0, kSensorTypeFirst, kPointCount},
                               {1, kDeviceAddressFirst, kPointCount},
                               {2, kRegisterStartFirst, kPointCount},
                               {4, kMultiplierFirst, kPointCount},
                               {5, kPolledDevices, 1},
                               {6, kDataLengthFirst, kPointCount}};

}  // namespace

SettingsState::SettingsState(RecorderStation& station) : station_(station) {
    // committed_ is indexed by the register number itself, so its slots 0 to 23 stay 0.
    commit(kChannelFirst, kChannelEnd - kChannelFirst);
}

void SettingsState::commit(int first, int count) {
    for (int reg = first; reg < first + count; ++reg) {
        committed_[std::size_t(reg)] = station_.mapping()->tab_registers[reg];
    }
}

void SettingsState::observe(const QByteArray& request) {
    if (request.size() < 6) return;
    const int function = static_cast<std::uint8_t>(request[1]);
    const int address = Word(request, 2);
    const int value = Word(request, 4);
    // The bound keeps the address inside coils_; switching a coil off is not counted.
    if (function == 5 && value == 0xFF00 && address < int(coils_.size())) {
        ++coils_[std::size_t(address)];
        for (const Commit& c : kCommits) {
            // Coil 0 commits the twenty registers from 24, coil 5 only 104; coils 3, 7 and 8 are
            // just counted.
            if (c.coil == address) commit(c.first, c.count);
        }
    }
    if (function == 6 && address >= kBaudFirst && address <= kBaudLast) {
        // The echo has gone out at the old rate; from now on the line runs at the new one.
        baudCode_ = value;
        baudChanged_ = true;
    }
}

std::optional<int> SettingsState::lineRate() const {
    // baudCode_ starts at 2, but that fixes no rate before a change is seen.
    if (!baudChanged_) return std::nullopt;
    return RateOfCode(baudCode_);
}

int SettingsState::RateOfCode(int code) {
    constexpr int kRates[] = {4800, 9600, 14400, 19200, 38400};
    return code >= 1 && code <= 5 ? kRates[code - 1] : 0;
}
