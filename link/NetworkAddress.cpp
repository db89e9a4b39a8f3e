#include "NetworkAddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

const QString kTcp = QStringLiteral("tcp://");
const QString kModbusTcp = QStringLiteral("mbtcp://");

/// The text as a message quotes it: a control character shown by its escape, not obeyed, so
/// that a stray line feed is seen where it stands.
QString Shown(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            shown += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            shown += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            shown += QStringLiteral("\\t");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

bool NetworkAddress::Names(const QString& device) {
    return device.startsWith(kTcp, Qt::CaseInsensitive) ||
           device.startsWith(kModbusTcp, Qt::CaseInsensitive);
}

bool NetworkAddress::HasScheme(const QString& device) {
    // Two letters at the least: "C://" is a drive of Windows.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+://"));
    return scheme.match(device).hasMatch();
}

std::optional<NetworkAddress> NetworkAddress::Parse(const QString& device, QString* why) {
    const auto fail = [&](const QString& reason) {
        if (why) *why = QStringLiteral("网络端口“%1”%2").arg(Shown(device), reason);
        return std::nullopt;
    };
    NetworkAddress address;
    QString rest;
    if (device.startsWith(kTcp, Qt::CaseInsensitive)) {
        rest = device.mid(kTcp.size());
    } else if (device.startsWith(kModbusTcp, Qt::CaseInsensitive)) {
        address.framing = Framing::ModbusTcp;
        rest = device.mid(kModbusTcp.size());
    } else if (HasScheme(device)) {
        return fail(QStringLiteral("的协议 %1 不受支持：只能用 tcp://（串口服务器）或 "
                                   "mbtcp://（Modbus TCP 网关）。")
                        .arg(device.left(device.indexOf(QStringLiteral("://")) + 3)));
    } else {
        return fail(QStringLiteral("应以 tcp:// 或 mbtcp:// 开头。"));
    }
    // [v6%zone]:port, or name-or-v4:port; nothing after the port, not even a line feed.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?:\\[([0-9A-Fa-f:.]+)(?:%([^\\]]*))?\\]|([A-Za-z0-9.\\-_]+)):([0-9]{1,5})")));
    const QRegularExpressionMatch match = form.match(rest);
    if (!match.hasMatch())
        return fail(QStringLiteral("应写成 主机:端口，如 tcp://192.168.1.20:4001。"));
    // A zone is an interface's name or number: no quote, comma or control character gets into
    // ports.set or a message through it.
    static const QRegularExpression zoneForm(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._\\-]+")));
    const bool zoned = match.capturedStart(2) >= 0;
    if (zoned && !zoneForm.match(match.captured(2)).hasMatch())
        return fail(QStringLiteral("方括号中 IPv6 地址的区域（% 之后）只能用字母、数字和 . _ -。"));
    const bool v6 = match.capturedStart(1) >= 0;
    address.host = !v6     ? match.captured(3)
                   : zoned ? match.captured(1) + QLatin1Char('%') + match.captured(2)
                           : match.captured(1);
    if (v6 && QHostAddress(address.host).protocol() != QAbstractSocket::IPv6Protocol)
        return fail(QStringLiteral("方括号中不是 IPv6 地址。"));
    const int port = match.captured(4).toInt();
    if (port < 1 || port > 65535) return fail(QStringLiteral("的端口号不在 1 到 65535 之间。"));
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
