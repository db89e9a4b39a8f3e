/*
 * Settles which port, baud rate and device address a command uses. ChoosePort and ChooseStation
 * take a given option first and read the program folder's settings files for what is left out.
 * Each returns either the value or a message in words, so callers must look at which one the
 * variant holds. PortChoice words the chosen port for messages.
 */
#include "LinkOptions.h"

#include "CommandLine.h"
#include "NetworkAddress.h"
#include "PortSettings.h"
#include "PortTable.h"
#include "PortTexts.h"
#include "QtSerialPort.h"
#include "SerialPort.h"
#include "SettingsFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LinkOptions)
};

}  // namespace

QString PortChoice::describe() const {
    // A network line runs at the device server's rate, not at one of ours.
    const QString line =
        NetworkAddress::HasScheme(device)
            ? QString()
            : Texts::tr("，%1", "the line's settings after the port").arg(LineSettings(baudRate));
    if (portNumber <= 0) return device + line;
    // The three texts are put in by one arg call, so a percent sign and digit in a device name are
    // not taken for a place to fill.
    return Texts::tr("COM%1（%2）%3").arg(QString::number(portNumber), device, line);
}

// Builds on describe(). That text ends in a bracket when a numbered port leads to a network
// address, because no line settings follow it then.
QString PortChoice::lost() const {
    const QString port = describe();
    const bool network = NetworkAddress::HasScheme(device);
    // Chinese puts no blank after its closing bracket.
    if (port.endsWith(QChar(0xFF09)))
        return (network ? Texts::tr("网络端口 %1已断开。") : Texts::tr("串口 %1已断开。"))
            .arg(port);
    return (network ? Texts::tr("网络端口 %1 已断开。") : Texts::tr("串口 %1 已断开。")).arg(port);
}

namespace LinkOptions {

namespace {

const QString kPort = QStringLiteral("port");
const QString kBaud = QStringLiteral("baud");
const QString kStation = QStringLiteral("station");

// "4" or "COM4" (any case): the digits of a port number, else nothing.
std::optional<QString> PortNumberText(const QString& text) {
    // "COM4" and "4" both give "4", while "/dev/ttyS4" gives nothing and is treated as a device
    // name. The digits may still be too many for an int; ChoosePort finds that out.
    static const QRegularExpression number(QStringLiteral("^(?:[Cc][Oo][Mm])?([0-9]+)$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

}  // namespace

std::variant<PortChoice, QString> ChoosePort(const ParsedOptions& options,
                                             const QString& programFolder) {
    PortChoice choice;
    const QString portText = options.value(kPort);
    // comm.set is read only when it must supply something, so a damaged one does not stop a call
    // that gives both --port and --baud.
    const bool needComm = portText.isEmpty() || !options.has(kBaud);
    CommSettings comm;
    if (needComm) {
        QString why;
        const std::optional<CommSettings> read = SettingsFiles::ReadComm(programFolder, &why);
        if (!read) {
            // Names just the options that would have made comm.set unnecessary in this call.
            const QString missing = portText.isEmpty() && !options.has(kBaud)
                                        ? Texts::tr("--port 和 --baud")
                                    : portText.isEmpty() ? QStringLiteral("--port")
                                                         : QStringLiteral("--baud");
            return Texts::tr("没有给出 %1，默认值也读不到：%2").arg(missing, why);
        }
        comm = *read;
    }

    // From here on an empty portText means that --port was not given, and the number comes from
    // comm.set.
    if (options.has(kPort) && portText.isEmpty()) return Texts::tr("--port 的值是空的。");
    const std::optional<QString> numberText = PortNumberText(portText);
    if (portText.isEmpty() || numberText) {
        bool ok = true;
        const int number = portText.isEmpty() ? comm.PortNumber : numberText->toInt(&ok);
        // Covers both sources: "COM300" fails the range, and a number too long for an int clears
        // ok.
        if (!ok || number < 1 || number > 255) {
            return Texts::tr("端口号“%1”不在 1 到 255 之间。")
                .arg(portText.isEmpty() ? QString::number(number) : portText);
        }
        PortTable table(programFolder);
        table.reload(&choice.passedOver);
        choice.portNumber = number;
        const QString named = table.deviceFor(number);
        // A device named in ports.set goes before the platform's usual name for that number.
        choice.device = named.isEmpty() ? DefaultDeviceForPort(number) : named;
    } else if (NetworkAddress::HasScheme(portText)) {
        // A recorder behind a device server or a gateway: the address as given, checked now.
        if (AddressProblem why; !NetworkAddress::Parse(portText, &why))
            return Texts::tr("--port：%1").arg(AddressProblemText(why));
        choice.device = portText;
    } else {
        // Named on the command line: a path from the working folder.
        choice.device = DeviceOfName(portText, QDir::currentPath());
    }

    if (options.has(kBaud)) {
        QString why;
        const std::optional<qint64> rate = options.whole(kBaud, 1, 4000000, 0, &why);
        // The bounds passed to whole() keep the value within qint32 for the casts; RatePosition
        // then narrows it to the listed rates, so 5000 passes the first test and fails the second.
        if (!rate || !PortLists::RatePosition(static_cast<qint32>(*rate))) {
            return Texts::tr("--baud 的值“%1”不是 4800、9600、14400、19200、38400 之一。")
                .arg(options.value(kBaud));
        }
        choice.baudRate = static_cast<qint32>(*rate);
    } else {
        // The rates --baud and the window's list accept, and no other.
        if (!PortLists::RatePosition(comm.BaudRate)) {
            return Texts::tr(
                       "comm.set 第 %1 行的波特率 %2 不是 4800、9600、14400、19200、"
                       "38400 之一，请改正或用 --baud 给出。")
                .arg(comm.rateLine)
                .arg(comm.BaudRate);
        }
        choice.baudRate = comm.BaudRate;
    }
    return choice;
}

std::variant<std::uint8_t, QString> ChooseStation(const ParsedOptions& options,
                                                  const QString& programFolder) {
    QString why;
    if (options.has(kStation)) {
        // The range 1 to 247 also makes the value fit the one byte it is returned in.
        const std::optional<qint64> station = options.whole(kStation, 1, 247, 0, &why);
        if (!station) return why;
        return static_cast<std::uint8_t>(*station);
    }
    const std::optional<ModSettings> modSet = SettingsFiles::ReadModSet(programFolder, &why);
    if (!modSet) return Texts::tr("没有给出 --station，默认地址也读不到：%1").arg(why);
    const qint16 station = modSet->defaultStation();
    // The default is held to the same range as the option. Without this the cast would turn 300
    // into 44 and address another device.
    if (station < 1 || station > 247) {
        return Texts::tr("ModSet.set 中的设备地址 %1 不在 1 到 247 之间，请用 --station 给出。")
            .arg(station);
    }
    return static_cast<std::uint8_t>(station);
}

}  // namespace LinkOptions
