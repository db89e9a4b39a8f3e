/*
 * Turns the command-line arguments into a SimOptions value, or into a translated message that says
 * why they are wrong. Parse goes through the arguments once from left to right, checks a value as
 * soon as it is read and returns at the first mistake. Rules that involve several options wait
 * until the loop has ended, when it is known which of them were given. Usage and Help each hold
 * their own copy of the synopsis, so a change to an option has to be made in both texts and in
 * Parse.
 */
#include "SimOptions.h"

#include "RegisterMap.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Supplies tr() with the translation context "SimOptions", as SimOptions itself is a plain struct
// without Qt's translation functions.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SimOptions)
};

constexpr int kFactoryStation = 21;

}  // namespace

QString SimOptions::Usage() {
    return Texts::tr(
        "usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...\n"
        "                   [--records N] [--trace] [--line-time [--turnaround MS]]\n"
        "                   [--line-rate RATE]\n"
        "       recorder-sim --help\n");
}

QString SimOptions::Help() {
    return Texts::tr(
        "usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...\n"
        "                   [--records N] [--trace] [--line-time [--turnaround MS]]\n"
        "                   [--line-rate RATE]\n"
        "       recorder-sim --help\n"
        "\n"
        "The data recorder as a Modbus RTU slave on a pseudo-terminal, behind a serial\n"
        "device server on TCP, or behind a Modbus TCP gateway, on any of them at once. It\n"
        "prints \"serving ADDRESS\" for each TCP port, then \"ready DEVICE\" when it answers\n"
        "(the terminal's device, else the first address); point the program's port at\n"
        "PATH or the address (ports.set, e.g. 4,\"PATH\" or 4,\"tcp://127.0.0.1:5020\").\n"
        "\n"
        "  --link PATH       the link to the terminal's device\n"
        "  --tcp PORT        RTU over TCP on the loopback address (0: any free port)\n"
        "  --mbtcp PORT      Modbus TCP on the loopback address (0: any free port); a\n"
        "                    reply without a good CRC is not passed on, as a gateway\n"
        "  --line-rate RATE  the rate of the line behind a TCP port (19200)\n"
        "  --station N       a station address, 1 to 247 (again for more stations;\n"
        "                    21, the factory address, when none is given)\n"
        "  --records N       records stored at the start\n"
        "  --trace           every request and reply on standard output\n"
        "  --line-time       replies take the line's time at the rate the program set\n"
        "                    (behind a TCP port: at --line-rate)\n"
        "  --turnaround MS   the recorder's turnaround with --line-time (3 ms)\n"
        "  --help            this text\n"
        "\n"
        "Lines on standard input change the recorder's behaviour: fault MODE [ARG]\n"
        "[on any|function F|register R|write R|record N|coil C] [after N] [times M],\n"
        "fault off, the short forms normal, silent, badcrc, garbage, short, late,\n"
        "exception, once, at, spoil and recordfault, record, set REG VALUE [station S]\n"
        "and show.\n"
        "SIGINT or SIGTERM end it and remove the link.\n");
}

// When an option that takes one value is repeated, the last one wins: "--records 5 --records 9"
// leaves 9. Stations are collected instead.
std::variant<SimOptions, QString> SimOptions::Parse(const QStringList& arguments) {
    SimOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            // A fresh value drops whatever was read before --help, and returning here skips the
            // check for a line at the end. A mistake further left still comes first: "--tcp x
            // --help" reports the port.
            SimOptions help;
            help.help = true;
            return help;
        }
        if (option == QLatin1String("--trace")) {
            options.trace = true;
            continue;
        }
        if (option == QLatin1String("--line-time")) {
            options.lineTime = true;
            continue;
        }
        // The name is checked before a value is asked for, so a misspelt last option is called
        // unknown instead of short of a value. An option added here also needs its own branch
        // below, otherwise its value is taken as the number of records.
        if (option != QLatin1String("--link") && option != QLatin1String("--station") &&
            option != QLatin1String("--records") && option != QLatin1String("--turnaround") &&
            option != QLatin1String("--tcp") && option != QLatin1String("--mbtcp") &&
            option != QLatin1String("--line-rate")) {
            return Texts::tr("unknown option \"%1\"").arg(option);
        }
        if (i + 1 >= arguments.size()) return Texts::tr("%1 needs a value").arg(option);
        // The next argument is taken as the value whatever it looks like: "--link --trace" makes
        // "--trace" the path.
        const QString& value = arguments[++i];
        if (option == QLatin1String("--link")) {
            if (value.isEmpty()) return Texts::tr("--link needs a path");
            options.linkPath = value;
            continue;
        }
        // On text that is no whole number, or one too large for an int, toInt returns 0 and clears
        // ok. Each range check has to test ok as well, because 0 is a valid port, turnaround and
        // record count.
        bool ok = false;
        const int number = value.toInt(&ok, 10);
        if (option == QLatin1String("--tcp") || option == QLatin1String("--mbtcp")) {
            if (!ok || number < 0 || number > 65535) {
                return Texts::tr("%1 \"%2\": a TCP port is 0 to 65535").arg(option, value);
            }
            (option == QLatin1String("--tcp") ? options.tcpPort : options.mbtcpPort) = number;
        } else if (option == QLatin1String("--line-rate")) {
            if (!ok || number < 300 || number > 4000000) {
                return Texts::tr("--line-rate \"%1\": 300 to 4000000 bit/s").arg(value);
            }
            options.networkLineRate = number;
        } else if (option == QLatin1String("--turnaround")) {
            if (!ok || number < 0 || number > 1000) {
                return Texts::tr("--turnaround \"%1\": 0 to 1000 ms").arg(value);
            }
            options.turnaroundMs = number;
        } else if (option == QLatin1String("--station")) {
            if (!ok || number < 1 || number > 247) {
                return Texts::tr("--station \"%1\": a station address is 1 to 247").arg(value);
            }
            // A repeated address is kept once, at its first place: 5, 7, 5 gives the stations 5
            // and 7.
            if (std::find(options.stations.begin(), options.stations.end(), number) ==
                options.stations.end()) {
                options.stations.push_back(number);
            }
        } else {
            // What is left for this branch is --records, since the name check above let no other
            // option through.
            if (!ok || number < 0 || number > RegisterMap::kMaxRecords) {
                return Texts::tr("--records \"%1\": the memory holds 0 to %2 records")
                    .arg(value)
                    .arg(RegisterMap::kMaxRecords);
            }
            options.records = number;
        }
    }
    // The ports start at -1, so "--tcp 0" counts as given and satisfies this check.
    if (options.linkPath.isEmpty() && options.tcpPort < 0 && options.mbtcpPort < 0) {
        return Texts::tr("--link PATH, --tcp PORT or --mbtcp PORT is required");
    }
    // Two zeros pass, since the system then picks a port for each; 5020 given twice is refused.
    if (options.tcpPort > 0 && options.tcpPort == options.mbtcpPort) {
        return Texts::tr("--tcp and --mbtcp need two ports");
    }
    // The default is added after the loop so that a given station replaces 21 and does not join
    // it.
    if (options.stations.empty()) options.stations.push_back(kFactoryStation);
    return options;
}
