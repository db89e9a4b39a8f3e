#pragma once

#include <QString>

#include <vector>

/// A serial device present on the system, as Qt Serial Port describes it.
struct SerialDevice {
    QString device;  ///< the system location, such as /dev/ttyUSB0 or COM3
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString stableName;  ///< its /dev/serial/by-id name where there is one, else empty

    /// The name to keep in ports.set: the stable name when there is one.
    QString nameToKeep() const { return stableName.isEmpty() ? device : stableName; }
};

namespace SerialDevices {

/// The serial devices present now, with their stable names.
std::vector<SerialDevice> Present();

/// The /dev/serial/by-id (or the given folder's) name whose link leads to the device.
QString StableNameOf(const QString& device,
                     const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

}  // namespace SerialDevices
