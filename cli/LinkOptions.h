#pragma once

#include <QString>

#include <cstdint>
#include <variant>

class ParsedOptions;

/// The port a command talks through: a port number as the window has it (its device from
/// ports.set, else the platform's naming) or a device path given directly (port number 0).
struct PortChoice {
    int portNumber = 0;
    QString device;
    qint32 baudRate = 0;
    /// What ports.set held that could not be used, in words; empty when nothing.
    QString passedOver;

    /// "COM4 (/dev/ttyUSB0), 19200,N,8,1", or the device alone when it has no number.
    QString describe() const;
    /// That it is gone, naming it a serial or a network port as it is one.
    QString lost() const;
};

/// --port, --baud and --station, with the program folder's comm.set, ports.set and
/// ModSet.set for what is not given. Why in words when a value is wrong or a default is
/// needed but cannot be read.
namespace LinkOptions {

std::variant<PortChoice, QString> ChoosePort(const ParsedOptions& options,
                                             const QString& programFolder);

std::variant<std::uint8_t, QString> ChooseStation(const ParsedOptions& options,
                                                  const QString& programFolder);

}  // namespace LinkOptions
