#include "NetworkAddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

const QString kTcp = QStringLiteral("tcp://");
const QString kModbusTcp = QStringLiteral("mbtcp://");

}  // namespace

bool NetworkAddress::Names(const QString& device) {
    return device.startsWith(kTcp, Qt::CaseInsensitive) ||
           device.startsWith(kModbusTcp, Qt::CaseInsensitive);
}

bool NetworkAddress::HasScheme(const QString& device) {
    // A letter, then letters, digits, "+", "." or "-", then "://"; two characters at the
    // least, since "C://" is a drive of Windows. Checked by hand: every port that opens asks,
    // and a pattern would keep the expression engine in memory for a serial port too.
    const qsizetype end = device.indexOf(QLatin1String("://"));
    if (end < 2) return false;
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    if (!letter(device[0])) return false;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = device[i];
        if (!letter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            c != QLatin1Char('+') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

std::optional<NetworkAddress> NetworkAddress::Parse(const QString& device, AddressProblem* why) {
    using Kind = AddressProblem::Kind;
    const auto fail = [&](Kind kind, const QString& scheme = QString()) {
        if (why) *why = AddressProblem{kind, device, scheme};
        return std::nullopt;
    };
    if (why) *why = {};
    NetworkAddress address;
    QString rest;
    if (device.startsWith(kTcp, Qt::CaseInsensitive)) {
        rest = device.mid(kTcp.size());
    } else if (device.startsWith(kModbusTcp, Qt::CaseInsensitive)) {
        address.framing = Framing::ModbusTcp;
        rest = device.mid(kModbusTcp.size());
    } else if (HasScheme(device)) {
        return fail(Kind::OtherScheme, device.left(device.indexOf(QStringLiteral("://")) + 3));
    } else {
        return fail(Kind::NoScheme);
    }
    // [v6%zone]:port, or name-or-v4:port; nothing after the port, not even a line feed.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?:\\[([0-9A-Fa-f:.]+)(?:%([^\\]]*))?\\]|([A-Za-z0-9.\\-_]+)):([0-9]{1,5})")));
    const QRegularExpressionMatch match = form.match(rest);
    if (!match.hasMatch()) return fail(Kind::NotHostAndPort);
    // A zone is an interface's name or number: no quote, comma or control character gets into
    // ports.set or a message through it.
    static const QRegularExpression zoneForm(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._\\-]+")));
    const bool zoned = match.capturedStart(2) >= 0;
    if (zoned && !zoneForm.match(match.captured(2)).hasMatch()) return fail(Kind::BadZone);
    const bool v6 = match.capturedStart(1) >= 0;
    address.host = !v6     ? match.captured(3)
                   : zoned ? match.captured(1) + QLatin1Char('%') + match.captured(2)
                           : match.captured(1);
    if (v6 && QHostAddress(address.host).protocol() != QAbstractSocket::IPv6Protocol)
        return fail(Kind::NotIPv6);
    const int port = match.captured(4).toInt();
    if (port < 1 || port > 65535) return fail(Kind::PortOutOfRange);
    address.port = static_cast<quint16>(port);
    return address;
}

QString NetworkAddress::text() const {
    const QString scheme = framing == Framing::ModbusTcp ? kModbusTcp : kTcp;
    const QString host =
        this->host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(this->host) : this->host;
    // One arg() for all three: a host's zone such as "%1" is text, never a placeholder.
    return QStringLiteral("%1%2:%3").arg(scheme, host, QString::number(port));
}
