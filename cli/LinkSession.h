#pragma once

#include "Clock.h"
#include "ExitCode.h"
#include "LinkOptions.h"
#include "LiveValuesHub.h"
#include "PortLine.h"
#include "TransactionEngine.h"

#include <memory>
#include <variant>

/// The link as the window has it, without the window: the real serial port on the chosen
/// device, the real time base and the one transaction engine.
class LinkSession {
public:
    explicit LinkSession(PortChoice choice);

    /// Opens the port. False, with why() naming the port, the device and the reason, when it
    /// does not open.
    bool open();
    const QString& why() const { return why_; }

    const PortChoice& choice() const { return choice_; }
    /// The device address the command asks, from --station or ModSet.set.
    std::uint8_t station() const { return station_; }
    void setStation(std::uint8_t station) { station_ = station; }
    TransactionEngine& engine() { return engine_; }
    Clock& clock() { return clock_; }
    /// The command's one live-values hub, as the window has one: every real-time read is
    /// published here.
    LiveValuesHub& liveValues() { return liveValues_; }

private:
    PortChoice choice_;
    std::uint8_t station_ = 0;
    PortLine port_;
    EventLoopClock clock_;
    TransactionEngine engine_{port_, clock_};
    LiveValuesHub liveValues_;
    QString why_;
};

class ParsedOptions;

/// The opened link for a command's --station, --port and --baud, or the exit code when there
/// is none; the reason has been written to standard error then.
std::variant<std::unique_ptr<LinkSession>, ExitCode> OpenLinkFor(const ParsedOptions& options,
                                                                 const QString& programFolder);
