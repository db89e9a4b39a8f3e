#include "ReplyTexts.h"

QString ReasonText(const CheckedReply& checked) {
    using Kind = CheckedReply::Kind;
    switch (checked.kind) {
        case Kind::Registers:
        case Kind::Echo:
        case Kind::Exception:
            return {};
        case Kind::NoReply:
            return QStringLiteral("没有应答");
        case Kind::Short:
            return QStringLiteral("应答不完整");
        case Kind::CrcWrong:
            return QStringLiteral("CRC 错误");
        case Kind::OtherStation:
            return QStringLiteral("其他站的应答");
        case Kind::OtherFunction:
            return QStringLiteral("功能码与请求不同");
        case Kind::WrongCount:
            return QStringLiteral("字节数与请求的寄存器数不符");
        case Kind::WrongEcho:
            return QStringLiteral("写入的回送与请求不同");
        case Kind::ExtraBytes:
            return QStringLiteral("应答之后还有多余的字节");
        case Kind::NotARequest:
            return QStringLiteral("不是记录仪应答的请求");
    }
    return {};
}

QString ReasonText(const RequestOutcome& outcome) {
    if (outcome.ok()) return {};
    if (!outcome.sent) return QStringLiteral("端口未打开");
    if (outcome.checked.kind == CheckedReply::Kind::Exception) {
        return QStringLiteral("异常应答（代码 %1）").arg(outcome.checked.exceptionCode);
    }
    return ReasonText(outcome.checked);
}

QString LateRepliesText(const LateReplies& late) {
    if (late.count <= 0) return {};
    const QString by =
        late.mostMs >= 0 ? QStringLiteral("（晚了 %1 ms 以上）").arg(late.mostMs) : QString();
    return QStringLiteral(
               "记录仪的应答比等待时间晚：%1 个应答在时限过后才到达%2，没有采用。"
               "请检查线路和记录仪。")
        .arg(late.count)
        .arg(by);
}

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
