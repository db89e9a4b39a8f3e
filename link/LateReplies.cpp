#include "LateReplies.h"

QString LateRepliesText(const LateReplies& late) {
    if (late.count <= 0) return {};
    return QStringLiteral(
               "记录仪的应答比等待时间晚：%1 个应答在时限过后才到达（晚了 %2 ms 以上），"
               "没有采用。请检查线路和记录仪。")
        .arg(late.count)
        .arg(late.mostMs);
}
