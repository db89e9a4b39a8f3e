/*
 * Words port and address problems as sentences for the user. PortProblemText() first builds the
 * port's name with Where() and then picks a sentence by kind; a bad address is handed on to
 * AddressProblemText(), which quotes the text given instead. The Words argument passes unchanged
 * through each helper down to Say(). Device names and addresses may contain a percent sign, as in
 * an IPv6 zone, so the values that can hold one are filled in last or together in a single arg()
 * call.
 */
#include "PortTexts.h"

#include "FileErrors.h"

#include <QCoreApplication>

namespace {

QString Said(const char* source, Words words) {
    return Say("PortTexts", source, words);
}

/// The text as a message quotes it: a control character shown by its escape, not obeyed, so
/// that a stray line feed is seen where it stands.
QString Shown(const QString& text) {
    // Characters from 0x20 up, other than 0x7F, are copied one UTF-16 unit at a time in order, so
    // Chinese text and surrogate pairs come through whole.
    QString shown;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            shown += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            shown += QStringLiteral("\\r");
        } else if (c == QLatin1Char('\t')) {
            shown += QStringLiteral("\\t");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Two hex digits, padded with a zero: 0x07 becomes \x07 and 0x1B becomes \x1b.
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

/// "串口 COM4（/dev/ttyS3）", or "网络端口 tcp://host:4001 " for a line named directly.
QString Where(const PortProblem& problem, Words words) {
    // A number above zero means the port has a COM name; zero or less leaves only the device to
    // name it by.
    if (problem.portNumber > 0) {
        return (problem.network()
                    ? Said(QT_TRANSLATE_NOOP("PortTexts", "网络端口 COM%1（%2）"), words)
                    : Said(QT_TRANSLATE_NOOP("PortTexts", "串口 COM%1（%2）"), words))
            .arg(problem.portNumber)
            .arg(problem.device);
    }
    // The blank after %1 is part of the text: it sets the device off from the Chinese words that
    // the sentence puts right behind it.
    return (problem.network() ? Said(QT_TRANSLATE_NOOP("PortTexts", "网络端口 %1 "), words)
                              : Said(QT_TRANSLATE_NOOP("PortTexts", "串口 %1 "), words))
        .arg(problem.device);
}

/// Why an open connection dropped.
QString LossCause(const PortProblem& problem, Words words) {
    switch (problem.cause) {
        case PortProblem::Cause::PeerClosed:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "对方关闭了连接"), words);
        case PortProblem::Cause::NetworkDown:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "网络中断"), words);
        case PortProblem::Cause::Other:
            break;
    }
    // Qt's own words, in English: the socket knows more causes than are worth a sentence.
    return problem.systemText;
}

}  // namespace

QString PortProblemText(const PortProblem& problem, Words words) {
    using Kind = PortProblem::Kind;
    // Built ahead of the switch for the kinds that use it; None and BadAddress leave it unused.
    const QString where = Where(problem, words);
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::NoDevice:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1不存在。"), words).arg(where);
        case Kind::NoPermission:
            // Without a group there is nothing to put into the usermod advice, so the sentence
            // stops at the missing permission.
            if (problem.group.isEmpty())
                return Said(QT_TRANSLATE_NOOP("PortTexts", "没有使用%1的权限。"), words).arg(where);
            // The text holds %2 twice and arg() replaces both: for the group dialout it names
            // “dialout” and gives the command "sudo usermod -aG dialout $USER".
            return Said(QT_TRANSLATE_NOOP("PortTexts",
                                          "没有使用%1的权限：请把当前用户加入“%2”组"
                                          "（sudo usermod -aG %2 $USER），然后重新登录。"),
                        words)
                .arg(where, problem.group);
        case Kind::Busy:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1正被其他程序占用。"), words).arg(where);
        case Kind::AlreadyOpen:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1已经打开。"), words).arg(where);
        case Kind::OpenFailed:
            // The open error comes from the system, so FileErrors puts the common reasons into the
            // program's words; ConnectFailed below shows its system text as it is.
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1无法打开：%2"), words)
                .arg(where, FileErrors::Reason(problem.systemText, words));
        case Kind::DeviceLost:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1的设备已断开。"), words).arg(where);
        case Kind::BadAddress:
            return AddressProblemText(problem.address, words);
        case Kind::ConnectTimedOut:
            // Milliseconds are shown as seconds with up to three significant digits and no
            // trailing zeros: 1500 gives 1.5 and 10000 gives 10.
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1在 %2 秒内没有连上。"), words)
                .arg(where, QString::number(problem.limitMs / 1000.0, 'g', 3));
        case Kind::ConnectionRefused:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1拒绝连接：对方没有在这个端口上服务。"),
                        words)
                .arg(where);
        case Kind::HostNotFound:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1的主机名“%2”无法解析。"), words)
                .arg(where, problem.host);
        case Kind::ConnectFailed:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1无法连接：%2"), words)
                .arg(where, problem.systemText);
        case Kind::ConnectionLost:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "%1的连接已断开（%2）。"), words)
                .arg(where, LossCause(problem, words));
    }
    // The switch has no default, so a compiler that checks enum switches can report a kind added
    // without a sentence. This return serves a value outside the enumerators.
    return {};
}

QString AddressProblemText(const AddressProblem& problem, Words words) {
    using Kind = AddressProblem::Kind;
    // Escaped once here for every sentence below.
    const QString device = Shown(problem.device);
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::OtherScheme:
            // The scheme is part of the same given text, so it is escaped too, and both values go
            // into one arg() call.
            return Said(QT_TRANSLATE_NOOP(
                            "PortTexts",
                            "网络端口“%1”的协议 %2 不受支持：只能用 tcp://（串口服务器）或 "
                            "mbtcp://（Modbus TCP 网关）。"),
                        words)
                .arg(device, Shown(problem.scheme));
        case Kind::NoScheme:
            return Said(
                       QT_TRANSLATE_NOOP("PortTexts", "网络端口“%1”应以 tcp:// 或 mbtcp:// 开头。"),
                       words)
                .arg(device);
        case Kind::NotHostAndPort:
            return Said(QT_TRANSLATE_NOOP(
                            "PortTexts",
                            "网络端口“%1”应写成 主机:端口，如 tcp://192.168.1.20:4001。"),
                        words)
                .arg(device);
        case Kind::BadZone:
            // The percent sign before the blank is literal: arg() replaces only a percent sign
            // followed by a number.
            return Said(QT_TRANSLATE_NOOP("PortTexts",
                                          "网络端口“%1”方括号中 IPv6 地址的区域（% "
                                          "之后）只能用字母、数字和 . _ -。"),
                        words)
                .arg(device);
        case Kind::NotIPv6:
            return Said(QT_TRANSLATE_NOOP("PortTexts", "网络端口“%1”方括号中不是 IPv6 地址。"),
                        words)
                .arg(device);
        case Kind::PortOutOfRange:
            return Said(
                       QT_TRANSLATE_NOOP("PortTexts", "网络端口“%1”的端口号不在 1 到 65535 之间。"),
                       words)
                .arg(device);
    }
    return {};
}
