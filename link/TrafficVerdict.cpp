#include "TrafficVerdict.h"

#include "Frames.h"
#include "FunctionCode.h"
#include "ReplyCheck.h"
#include "ReplyLength.h"

#include <cstdint>

namespace TrafficVerdict {

namespace {

std::uint8_t At(const QByteArray& bytes, int index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

bool SameRequest(const QByteArray& request, const QByteArray& frame) {
    return request.size() >= 2 && frame.size() >= 2 && At(frame, 0) == At(request, 0) &&
           (At(frame, 1) & ~FunctionCode::kExceptionBit) == At(request, 1);
}

Piece WholeFrame(const QByteArray& request, const QByteArray& frame) {
    if (!SameRequest(request, frame)) {
        if (request.size() >= 1 && At(frame, 0) != At(request, 0)) {
            return {Kind::OtherStation, frame,
                    QStringLiteral("其他站的应答（站 %1，请求的是站 %2）")
                        .arg(At(frame, 0))
                        .arg(At(request, 0))};
        }
        return {Kind::OtherStation, frame,
                QStringLiteral("不是本请求的应答（功能码 %1）").arg(FormatHex(At(frame, 1)))};
    }
    if (At(frame, 1) & FunctionCode::kExceptionBit) {
        const int code = At(frame, 2);
        const QString name = ExceptionName(code);
        return {Kind::Exception, frame,
                QStringLiteral("异常 %1%2")
                    .arg(FormatHex(std::uint8_t(code)),
                         name.isEmpty() ? QString() : QLatin1Char(' ') + name)};
    }
    return {Kind::Good, frame, QStringLiteral("应答正确")};
}

}  // namespace

QString ExceptionName(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("非法功能");
        case 2:
            return QStringLiteral("非法数据地址");
        case 3:
            return QStringLiteral("非法数据值");
        case 4:
            return QStringLiteral("从站设备故障");
        case 5:
            return QStringLiteral("确认");
        case 6:
            return QStringLiteral("从站设备忙");
        case 8:
            return QStringLiteral("存储奇偶性差错");
        case 10:
            return QStringLiteral("网关路径不可用");
        case 11:
            return QStringLiteral("网关目标设备无响应");
        default:
            return {};
    }
}

namespace {

/// The bytes cut into frames by the length rules, each judged by its framing alone.
std::vector<Piece> Cut(const QByteArray& request, const QByteArray& taken, FrameCheck check) {
    std::vector<Piece> pieces;
    if (taken.isEmpty()) {
        pieces.push_back({Kind::NoReply, {}, QStringLiteral("无应答")});
        return pieces;
    }
    qsizetype at = 0;
    while (at < taken.size()) {
        const QByteArray rest = taken.mid(at);
        const int length = ReplyLength::FrameLength(rest, check);
        if (length > 0 && rest.size() >= length && GuardHolds(rest.left(length), check)) {
            pieces.push_back(WholeFrame(request, rest.left(length)));
            at += length;
            continue;
        }
        if (length > 0 && SameRequest(request, rest)) {
            if (rest.size() >= length) {
                pieces.push_back({Kind::CrcWrong, rest.left(length), QStringLiteral("CRC 错误")});
                at += length;
                continue;
            }
            pieces.push_back(
                {Kind::Short, rest,
                 QStringLiteral("应答不完整（%1 / %2 字节）").arg(rest.size()).arg(length)});
            break;
        }
        pieces.push_back({Kind::Unframed, rest, QStringLiteral("无法成帧的字节")});
        break;
    }
    return pieces;
}

QString MismatchText(const QByteArray& request, const QByteArray& frame,
                     const CheckedReply& checked) {
    if (checked.kind == CheckedReply::Kind::WrongCount && request.size() >= 6 &&
        frame.size() >= 3) {
        return QStringLiteral("应答与请求不符（字节数 %1，请求的是 %2）")
            .arg(At(frame, 2))
            .arg(2 * (At(request, 4) << 8 | At(request, 5)));
    }
    return QStringLiteral("应答与请求不符（%1）").arg(checked.why());
}

}  // namespace

std::vector<Piece> Judge(const QByteArray& request, const QByteArray& taken,
                         const CheckedReply& checked, FrameCheck check) {
    std::vector<Piece> pieces = Cut(request, taken, check);
    // Judged as every read judges it: what follows the other stations' frames must be the
    // whole answer and nothing more.
    if (checked.answered()) return pieces;
    for (Piece& piece : pieces) {
        if (piece.kind == Kind::Good || piece.kind == Kind::Exception) {
            piece.kind = Kind::Mismatch;
            piece.text = MismatchText(request, piece.bytes, checked);
        }
    }
    return pieces;
}

std::vector<Piece> JudgeDropped(const QByteArray& previousRequest, const QByteArray& bytes,
                                std::optional<qint64> lateMs, FrameCheck check) {
    std::vector<Piece> pieces = Cut(previousRequest, bytes, check);
    for (Piece& piece : pieces) {
        if (previousRequest.isEmpty()) {
            piece.text = QStringLiteral("未请求而收到的数据，已丢弃");
            continue;
        }
        if (piece.kind == Kind::Good || piece.kind == Kind::Exception) {
            piece.kind = Kind::Late;
            piece.text = lateMs ? QStringLiteral("超过时限 %1 ms 后到达的应答，已丢弃").arg(*lateMs)
                                : QStringLiteral("超过时限后到达的应答，已丢弃");
        } else {
            piece.text = piece.text + QStringLiteral("，已丢弃");
        }
    }
    return pieces;
}

}  // namespace TrafficVerdict
