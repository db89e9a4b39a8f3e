#include "LinePort.h"

#include "PortLine.h"

std::unique_ptr<SerialPort> MakeLinePort(const QString& device, qint32 baud) {
    // Port number 0: the device is named directly, never through ports.set.
    auto port = std::make_unique<PortLine>([device](int) { return device; });
    port->setPortNumber(0);
    port->setBaudRate(baud);
    return port;
}
