#pragma once

#include "SerialPort.h"

#include <QString>

#include <memory>

/// The port of a collector line, through the same line seam as the window's: a serial
/// device path, or a gateway (tcp:// RTU over TCP, mbtcp:// Modbus TCP).
std::unique_ptr<SerialPort> MakeLinePort(const QString& device, qint32 baud);
