/*
 * Words a warning from the tally of late replies, empty for none, naming the delay only if one was
 * timed.
 */
#include "LateReplies.h"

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
