#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

class RecorderStation;

/// What the settings commands have done to one recorder beyond its registers: the channel
/// values each update coil committed, how often each coil was switched, and the rate its line
/// runs at since a baud-rate change.
class SettingsState {
public:
    /// Starts with the station's channel registers committed as they are.
    explicit SettingsState(RecorderStation& station);

    /// Takes note of a request the station carried out and acknowledged.
    void observe(const QByteArray& request);

    /// The value a channel register (24 to 149) holds as last committed.
    std::uint16_t committed(int reg) const { return committed_.at(std::size_t(reg)); }
    /// How often a coil (0 to 8) was switched on.
    int coilCount(int coil) const { return coils_.at(std::size_t(coil)); }
    /// The rate the recorder's line runs at; none until a baud-rate change, so that any rate
    /// is understood until then.
    std::optional<int> lineRate() const;
    /// The baud code, as the registers 0A01 to 0A05 read it.
    int baudCode() const { return baudCode_; }

    /// The rate of a baud code 1 to 5, else 0.
    static int RateOfCode(int code);

private:
    void commit(int first, int count);

    RecorderStation& station_;
    std::array<std::uint16_t, 150> committed_{};
    std::array<int, 9> coils_{};
    int baudCode_ = 2;
    bool baudChanged_ = false;
};
