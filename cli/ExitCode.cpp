#include "ExitCode.h"

QString ExitCodeTable() {
    return QStringLiteral(
        "退出码：\n"
        "  0  成功\n"
        "  1  其他错误（例如文件无法写入）\n"
        "  2  用法错误（未知的命令或选项、不是数字的值、缺少默认设置）\n"
        "  3  串口无法打开或中途断开\n"
        "  4  记录仪没有应答（或没有完整的回复）\n"
        "  5  下载结束时缺少部分记录（已读到的记录照常写出）\n");
}
