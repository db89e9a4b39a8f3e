/*
 * Turns traffic lines and their verdicts into the Chinese source sentences, or their translations,
 * that the monitor shows and saves. TrafficLinesFile calls TrafficLineText for each line, which
 * puts the VerdictText between the direction and the bytes; VerdictText takes the bare finding
 * from PieceText and adds whether the piece was dropped. A gateway line's refusal passes through
 * to LineRefusalText, which can also be called on its own. No state is kept between calls.
 */
#include "TrafficTexts.h"

#include "Frames.h"
#include "ReplyTexts.h"

#include <QCoreApplication>

namespace {

// Gives the free functions here a tr() whose context is TrafficTexts; renaming that context would
// detach the existing translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TrafficTexts)
};

using TrafficVerdict::Kind;

/// The words of the piece itself, before what became of it.
QString PieceText(const TrafficVerdict::Verdict& verdict) {
    switch (verdict.kind) {
        case Kind::Good:
            return Texts::tr("应答正确");
        case Kind::Exception: {
            const QString name = ExceptionName(verdict.exceptionCode);
            // Both values go into one arg() call, so a percent sign in the second is not taken for
            // a placeholder. A code without a name leaves just the hex, with no trailing space.
            return Texts::tr("异常 %1%2")
                .arg(FormatHex(std::uint8_t(verdict.exceptionCode)),
                     name.isEmpty() ? QString() : QLatin1Char(' ') + name);
        }
        case Kind::CrcWrong:
            return Texts::tr("CRC 错误");
        case Kind::Short:
            return Texts::tr("应答不完整（%1 / %2 字节）").arg(verdict.have).arg(verdict.length);
        case Kind::NoReply:
            return Texts::tr("无应答");
        case Kind::OtherStation:
            // Station 3 when 2 was asked names both stations. With the same station, or a negative
            // askedStation, the function code is given as the difference instead.
            if (verdict.askedStation >= 0 && verdict.station != verdict.askedStation) {
                return Texts::tr("其他站的应答（站 %1，请求的是站 %2）")
                    .arg(verdict.station)
                    .arg(verdict.askedStation);
            }
            return Texts::tr("不是本请求的应答（功能码 %1）")
                .arg(FormatHex(std::uint8_t(verdict.function)));
        case Kind::Mismatch: {
            // A negative byteCount means there is no count to compare, so the refusal kind is
            // wrapped in a CheckedReply to borrow ReasonText's wording.
            if (verdict.byteCount >= 0) {
                return Texts::tr("应答与请求不符（字节数 %1，请求的是 %2）")
                    .arg(verdict.byteCount)
                    .arg(verdict.askedBytes);
            }
            CheckedReply refused;
            refused.kind = verdict.refusal;
            return Texts::tr("应答与请求不符（%1）").arg(ReasonText(refused));
        }
        case Kind::Unframed:
            return Texts::tr("无法成帧的字节");
        case Kind::Late:
            // A negative lateMs means the delay is not known; 0 still counts as a measured one.
            return verdict.lateMs >= 0
                       ? Texts::tr("超过时限 %1 ms 后到达的应答，已丢弃").arg(verdict.lateMs)
                       : Texts::tr("超过时限后到达的应答，已丢弃");
        case Kind::Refused:
            return LineRefusalText(verdict.why);
    }
    return {};
}

}  // namespace

QString LineRefusalText(const LineRefusal& refusal) {
    using Why = LineRefusal::Kind;
    switch (refusal.kind) {
        case Why::NotMbap:
            return Texts::tr("不是 Modbus TCP 帧（协议号或长度不对）");
        case Why::Unasked:
            return Texts::tr("网关发来的帧不应答任何请求");
        case Why::OtherTransaction:
            return Texts::tr("网关应答的事务号 %1 不是请求的事务号 %2")
                .arg(refusal.id)
                .arg(refusal.askedId);
        case Why::OtherUnit:
            return Texts::tr("网关应答的单元号 %1 不是所问的站 %2")
                .arg(refusal.id)
                .arg(refusal.askedId);
        case Why::HeaderCut:
            return Texts::tr("网关的帧头没有在时限内收完，已舍弃");
        case Why::FrameCut:
            return Texts::tr(
                       "网关的帧没有在时限内收完（长度字段说后面还有 %1 字节，只来了 %2），已舍弃")
                .arg(refusal.claimed)
                .arg(refusal.came);
        case Why::BeforeHeader:
            return Texts::tr("不完整的帧之后、所等的帧头之前的字节");
    }
    return {};
}

QString VerdictText(const TrafficVerdict::Verdict& verdict) {
    // Tested first, so an unasked piece gets this sentence whatever its kind says.
    if (verdict.unasked) return Texts::tr("未请求而收到的数据，已丢弃");
    const QString text = PieceText(verdict);
    // A late reply and a line's refusal say themselves what became of them.
    if (!verdict.dropped || verdict.kind == Kind::Late || verdict.kind == Kind::Refused) {
        return text;
    }
    // Wraps the finding, so a dropped piece with a bad CRC reads "CRC 错误，已丢弃".
    return Texts::tr("%1，已丢弃").arg(text);
}

QString TrafficLineText(const TrafficLine& line) {
    QString direction;
    switch (line.direction) {
        case TrafficLine::Direction::Sent:
            direction = Texts::tr("发送");
            break;
        case TrafficLine::Direction::Received:
            direction = Texts::tr("接收");
            break;
        case TrafficLine::Direction::Dropped:
            direction = Texts::tr("丢弃");
            break;
    }
    // The verdict before the hex, so that it stays in sight beside a long reply.
    QString text = line.time.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                   QStringLiteral("  ") + direction;
    if (line.verdict) {
        const QString verdict = VerdictText(*line.verdict);
        if (!verdict.isEmpty())
            text +=
                QStringLiteral("  ") + Texts::tr("%1：", "a verdict before the bytes").arg(verdict);
    }
    // The MBAP header is bracketed apart from the bytes after it. No gap is added before either
    // hex run, as ShowHex is relied on to bring its own.
    if (!line.framing.isEmpty())
        text += QStringLiteral(" [MBAP") + ShowHex(line.framing) + QStringLiteral("]");
    return text + ShowHex(line.bytes);
}

QByteArray TrafficLinesFile(const TrafficLines& lines) {
    QByteArray text;
    // The last line gets its CR LF too, and no lines give an empty file.
    for (const TrafficLine& line : lines)
        text += TrafficLineText(line).toUtf8() + "\r\n";
    return text;
}
