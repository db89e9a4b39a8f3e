/*
 * Words the reasons why a request brought no usable reply, the notice about late replies and the
 * names of Modbus exception codes. The RequestOutcome overload settles success, an unsent request
 * and an exception itself, and leaves the other kinds to the CheckedReply overload.
 */
#include "ReplyTexts.h"

#include <QCoreApplication>

namespace {

// Gives tr() the same context that Said() names, for the texts that take no Words argument.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ReplyTexts)
};

QString Said(const char* source, Words words) {
    return Say("ReplyTexts", source, words);
}

}  // namespace

QString ReasonText(const CheckedReply& checked, Words words) {
    using Kind = CheckedReply::Kind;
    switch (checked.kind) {
        // The first two kinds are no failures; an exception is worded by the overload below, which
        // adds its code.
        case Kind::Registers:
        case Kind::Echo:
        case Kind::Exception:
            return {};
        case Kind::NoReply:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "没有应答"), words);
        case Kind::Short:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "应答不完整"), words);
        case Kind::CrcWrong:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "CRC 错误"), words);
        case Kind::OtherStation:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "其他站的应答"), words);
        case Kind::OtherFunction:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "功能码与请求不同"), words);
        case Kind::WrongCount:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "字节数与请求的寄存器数不符"), words);
        case Kind::WrongEcho:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "写入的回送与请求不同"), words);
        case Kind::ExtraBytes:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "应答之后还有多余的字节"), words);
        case Kind::NotARequest:
            return Said(QT_TRANSLATE_NOOP("ReplyTexts", "不是记录仪应答的请求"), words);
    }
    return {};
}

QString ReasonText(const RequestOutcome& outcome, Words words) {
    if (outcome.ok()) return {};
    // Tested before the kind, because a request that was not sent has no reply to judge.
    if (!outcome.sent) return Said(QT_TRANSLATE_NOOP("ReplyTexts", "端口未打开"), words);
    if (outcome.checked.kind == CheckedReply::Kind::Exception) {
        return Said(QT_TRANSLATE_NOOP("ReplyTexts", "异常应答（代码 %1）"), words)
            .arg(outcome.checked.exceptionCode);
    }
    return ReasonText(outcome.checked, words);
}

QString LateRepliesText(const LateReplies& late) {
    if (late.count <= 0) return {};
    // A negative mostMs drops the bracketed delay. With count 2 and mostMs 40 the sentence has “2
    // 个应答” and “（晚了 40 ms 以上）”.
    const QString by =
        late.mostMs >= 0 ? Texts::tr("（晚了 %1 ms 以上）").arg(late.mostMs) : QString();
    return Texts::tr(
               "记录仪的应答比等待时间晚：%1 个应答在时限过后才到达%2，"
               "没有采用。请检查线路和记录仪。")
        .arg(late.count)
        .arg(by);
}

QString ExceptionName(int code) {
    switch (code) {
        case 1:
            return Texts::tr("非法功能");
        case 2:
            return Texts::tr("非法数据地址");
        case 3:
            return Texts::tr("非法数据值");
        case 4:
            return Texts::tr("从站设备故障");
        case 5:
            return Texts::tr("确认");
        case 6:
            return Texts::tr("从站设备忙");
        case 8:
            return Texts::tr("存储奇偶性差错");
        case 10:
            return Texts::tr("网关路径不可用");
        case 11:
            return Texts::tr("网关目标设备无响应");
        // Codes without a case, 7 and 9 among them, give an empty text, so a caller must be ready
        // for no name.
        default:
            return {};
    }
}
