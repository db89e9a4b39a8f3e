/*
 * Keeps a serial and a network line side by side, hands the port number and baud rate to both so
 * that either is ready when an open picks it, and reports a loss on either as this port's own.
 */
#include "PortLine.h"

PortLine::PortLine(DeviceResolver resolver)
    : serial_(std::move(resolver)),
      network_([this](int portNumber) { return serial_.deviceFor(portNumber); }),
      active_(&serial_) {
    serial_.setLossHandler([this](const PortProblem& why) { reportLoss(why); });
    network_.setLossHandler([this](const PortProblem& why) { reportLoss(why); });
}

PortLine::~PortLine() {
    serial_.close();
    network_.close();
}

void PortLine::setPortNumber(int portNumber) {
    serial_.setPortNumber(portNumber);
    network_.setPortNumber(portNumber);
}

void PortLine::setBaudRate(qint32 baudRate) {
    serial_.setBaudRate(baudRate);
    network_.setBaudRate(baudRate);
}

SerialPort& PortLine::lineFor(const QString& device) {
    // Any scheme goes to the network line, whose open names a scheme it has no line for.
    if (NetworkAddress::HasScheme(device)) return network_;
    return serial_;
}

bool PortLine::open() {
    // An open line stays the active one whatever the device table now says: moving active_ here
    // would leave that line open with close() no longer reaching it.
    if (active_->isOpen()) return true;
    active_ = &lineFor(deviceName());
    return active_->open();
}

bool PortLine::deviceIsPresent() const {
    return NetworkAddress::Names(deviceName()) || serial_.deviceIsPresent();
}

bool PortLine::isNetworkLine() const {
    return active_->isOpen() ? active_->isNetworkLine() : NetworkAddress::Names(deviceName());
}
