#include "PortTexts.h"

#include "FileErrors.h"

#include <QCoreApplication>

namespace {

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

/// "串口 COM4（/dev/ttyS3）", or "网络端口 tcp://host:4001 " for a line named directly.
QString Where(const PortProblem& problem) {
    if (problem.portNumber > 0) {
        return (problem.network() ? QCoreApplication::translate("PortTexts", "网络端口 COM%1（%2）")
                                  : QCoreApplication::translate("PortTexts", "串口 COM%1（%2）"))
            .arg(problem.portNumber)
            .arg(problem.device);
    }
    return (problem.network() ? QCoreApplication::translate("PortTexts", "网络端口 %1 ")
                              : QCoreApplication::translate("PortTexts", "串口 %1 "))
        .arg(problem.device);
}

/// Why an open connection dropped.
QString LossCause(const PortProblem& problem) {
    switch (problem.cause) {
        case PortProblem::Cause::PeerClosed:
            return QCoreApplication::translate("PortTexts", "对方关闭了连接");
        case PortProblem::Cause::NetworkDown:
            return QCoreApplication::translate("PortTexts", "网络中断");
        case PortProblem::Cause::Other:
            break;
    }
    // Qt's own words, in English: the socket knows more causes than are worth a sentence.
    return problem.systemText;
}

}  // namespace

QString PortProblemText(const PortProblem& problem) {
    using Kind = PortProblem::Kind;
    const QString where = Where(problem);
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::NoDevice:
            return QCoreApplication::translate("PortTexts", "%1不存在。").arg(where);
        case Kind::NoPermission:
            if (problem.group.isEmpty())
                return QCoreApplication::translate("PortTexts", "没有使用%1的权限。").arg(where);
            return QCoreApplication::translate("PortTexts",
                                               "没有使用%1的权限：请把当前用户加入“%2”组"
                                               "（sudo usermod -aG %2 $USER），然后重新登录。")
                .arg(where, problem.group);
        case Kind::Busy:
            return QCoreApplication::translate("PortTexts", "%1正被其他程序占用。").arg(where);
        case Kind::AlreadyOpen:
            return QCoreApplication::translate("PortTexts", "%1已经打开。").arg(where);
        case Kind::OpenFailed:
            return QCoreApplication::translate("PortTexts", "%1无法打开：%2")
                .arg(where, FileErrors::Reason(problem.systemText));
        case Kind::DeviceLost:
            return QCoreApplication::translate("PortTexts", "%1的设备已断开。").arg(where);
        case Kind::BadAddress:
            return AddressProblemText(problem.address);
        case Kind::ConnectTimedOut:
            return QCoreApplication::translate("PortTexts", "%1在 %2 秒内没有连上。")
                .arg(where, QString::number(problem.limitMs / 1000.0, 'g', 3));
        case Kind::ConnectionRefused:
            return QCoreApplication::translate("PortTexts",
                                               "%1拒绝连接：对方没有在这个端口上服务。")
                .arg(where);
        case Kind::HostNotFound:
            return QCoreApplication::translate("PortTexts", "%1的主机名“%2”无法解析。")
                .arg(where, problem.host);
        case Kind::ConnectFailed:
            return QCoreApplication::translate("PortTexts", "%1无法连接：%2")
                .arg(where, problem.systemText);
        case Kind::ConnectionLost:
            return QCoreApplication::translate("PortTexts", "%1的连接已断开（%2）。")
                .arg(where, LossCause(problem));
    }
    return {};
}

QString AddressProblemText(const AddressProblem& problem) {
    using Kind = AddressProblem::Kind;
    const QString device = Shown(problem.device);
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::OtherScheme:
            return QCoreApplication::translate(
                       "PortTexts",
                       "网络端口“%1”的协议 %2 不受支持：只能用 tcp://（串口服务器）或 "
                       "mbtcp://（Modbus TCP 网关）。")
                .arg(device, Shown(problem.scheme));
        case Kind::NoScheme:
            return QCoreApplication::translate("PortTexts",
                                               "网络端口“%1”应以 tcp:// 或 mbtcp:// 开头。")
                .arg(device);
        case Kind::NotHostAndPort:
            return QCoreApplication::translate(
                       "PortTexts", "网络端口“%1”应写成 主机:端口，如 tcp://192.168.1.20:4001。")
                .arg(device);
        case Kind::BadZone:
            return QCoreApplication::translate(
                       "PortTexts",
                       "网络端口“%1”方括号中 IPv6 地址的区域（% 之后）只能用字母、数字和 . _ -。")
                .arg(device);
        case Kind::NotIPv6:
            return QCoreApplication::translate("PortTexts", "网络端口“%1”方括号中不是 IPv6 地址。")
                .arg(device);
        case Kind::PortOutOfRange:
            return QCoreApplication::translate("PortTexts",
                                               "网络端口“%1”的端口号不在 1 到 65535 之间。")
                .arg(device);
    }
    return {};
}
