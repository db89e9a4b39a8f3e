#pragma once

#include <QString>

/// Why a text given as a port's network device is no address the port can connect to.
struct AddressProblem {
    enum class Kind {
        None,
        OtherScheme,     ///< a scheme the port has no line for ("udp://"), in scheme
        NoScheme,        ///< neither tcp:// nor mbtcp:// in front
        NotHostAndPort,  ///< not HOST:PORT after the scheme
        BadZone,         ///< the zone of a bracketed IPv6 address (after %) has other characters
        NotIPv6,         ///< in brackets, but no IPv6 address
        PortOutOfRange   ///< a port number of 0 or above 65535
    };

    Kind kind = Kind::None;
    QString device;  ///< the text as it was given, control characters and all
    QString scheme;  ///< OtherScheme: the scheme with its "://"

    bool ok() const { return kind == Kind::None; }
};

/// Why a port did not open, or why an open port was lost: a kind with what its words need.
/// Port number 0 stands for a device named directly, which has no number to show.
struct PortProblem {
    enum class Kind {
        None,
        // A serial device.
        NoDevice,      ///< the device does not exist
        NoPermission,  ///< the user may not read and write it; group names its owner if known
        Busy,          ///< another program has it open
        AlreadyOpen,   ///< this program has it open already
        OpenFailed,    ///< any other reason, in systemError and systemText
        DeviceLost,    ///< the open port's device went away (unplugged, hung up)
        // A line behind the network: these come last, as network() counts on.
        BadAddress,         ///< the device is no address, as address says
        ConnectTimedOut,    ///< no connection within limitMs
        ConnectionRefused,  ///< nobody serves on that port
        HostNotFound,       ///< host does not resolve
        ConnectFailed,      ///< any other reason, in systemError and systemText
        ConnectionLost      ///< the open connection dropped, for cause
    };
    /// What a dropped connection came from.
    enum class Cause { PeerClosed, NetworkDown, Other };

    Kind kind = Kind::None;
    int portNumber = 0;
    QString device;
    QString group;    ///< NoPermission: the group that owns the device; empty when not known
    QString host;     ///< HostNotFound: the name that did not resolve
    int limitMs = 0;  ///< ConnectTimedOut: the time the connect had
    Cause cause = Cause::Other;  ///< ConnectionLost
    AddressProblem address;      ///< BadAddress
    /// OpenFailed, ConnectFailed, ConnectionLost for another cause: the serial port's or the
    /// socket's own error code, and the system's words for it (untranslated, as the platform
    /// gives them), which the edge puts into the program's words where it knows them.
    int systemError = 0;
    QString systemText;

    /// A problem of that kind with the port and its device, the rest to be filled in.
    static PortProblem Of(Kind kind, int portNumber, const QString& device) {
        PortProblem problem;
        problem.kind = kind;
        problem.portNumber = portNumber;
        problem.device = device;
        return problem;
    }

    bool ok() const { return kind == Kind::None; }
    /// A line behind the network rather than a serial device.
    bool network() const { return kind >= Kind::BadAddress; }
};
