#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

/// The command line: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...
/// [--records N] [--trace] [--line-time [--turnaround MS]] [--line-rate RATE], or --help;
/// at least one of --link, --tcp and --mbtcp.
struct SimOptions {
    QString linkPath;
    /// The loopback TCP ports of a serial device server (RTU bytes) and of a Modbus TCP
    /// gateway; 0 lets the system pick one, -1 for none.
    int tcpPort = -1;
    int mbtcpPort = -1;
    /// The rate of the serial side behind a TCP port, which the program cannot set.
    int networkLineRate = 19200;
    std::vector<int> stations;  // 21, the factory address, when none is given
    int records = 0;
    bool trace = false;
    /// Replies take the line's time: they start after the request's own time on the line
    /// and the turnaround, and go out at the rate the program set, 10 bits a byte.
    bool lineTime = false;
    int turnaroundMs = 3;
    /// --help: print Help() and end.
    bool help = false;

    /// The options the arguments (without the program name) give, or why they are wrong.
    static std::variant<SimOptions, QString> Parse(const QStringList& arguments);
    static QString Usage();
    /// The usage with what each option does.
    static QString Help();
};
