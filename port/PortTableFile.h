#pragma once

#include <QString>

/// Writing ports.set, the table of the devices that port numbers mean.
namespace PortTableFile {

/// Gives port n the device: its line `n,"device"` replaces the port's line (or lines), or is
/// added at the end; every other line stays as it was. The file is replaced whole, so a
/// failure leaves it as it was. False, with why in words, when it cannot be read or written.
bool SetDevice(const QString& programFolder, int portNumber, const QString& device, QString* why);

}  // namespace PortTableFile
