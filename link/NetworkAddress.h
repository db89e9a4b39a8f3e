#pragma once

#include "PortProblem.h"

#include <QString>

#include <optional>

/// A recorder behind the network, as a port's device names it: `tcp://HOST:PORT` for a serial
/// device server that passes the RTU frames through unchanged, `mbtcp://HOST:PORT` for a
/// Modbus TCP gateway. HOST is a name, an IPv4 address or an IPv6 address in brackets.
struct NetworkAddress {
    enum class Framing {
        RtuOverTcp,  ///< tcp://: the bytes on the socket are the RTU frames with their CRC
        ModbusTcp    ///< mbtcp://: each PDU behind an MBAP header, no CRC
    };

    Framing framing = Framing::RtuOverTcp;
    QString host;
    quint16 port = 0;

    /// Whether the device text names a network line at all (its scheme), right or wrong.
    static bool Names(const QString& device);
    /// Whether the text begins with a scheme of any kind ("udp://"): meant as an address,
    /// never as a device's path, so that a scheme the port has no line for is named as such.
    static bool HasScheme(const QString& device);
    /// The address a device text gives, or nothing with why (AddressProblemText words it).
    static std::optional<NetworkAddress> Parse(const QString& device, AddressProblem* why);
    /// "tcp://host:port", IPv6 hosts in brackets.
    QString text() const;
};
