/*
 * Puts the exit codes into words for the help. A command collects its lines, from UsualExit, from
 * LinkExits or written by itself, and ExitCodeTable prints them in the order given.
 */
#include "ExitCode.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ExitCode)
};

}  // namespace

ExitCodeLine UsualExit(ExitCode code) {
    switch (code) {
        case ExitCode::Success:
            return {code, Texts::tr("成功")};
        case ExitCode::Failure:
            return {code, Texts::tr("其他错误（例如文件无法写入）")};
        case ExitCode::BadUsage:
            return {code, Texts::tr("用法错误（未知的命令或选项、不是数字的值、缺少默认设置）")};
        case ExitCode::PortNotOpen:
            return {code, Texts::tr("串口无法打开或中途断开")};
        case ExitCode::NoAnswer:
            return {code, Texts::tr("记录仪没有应答（或没有完整的回复，或应答晚于等待时间）")};
        case ExitCode::ArchiveFailed:
            return {code, Texts::tr("记录档案打不开、读不出或写不进（文件损坏、不是档案、版本较新，"
                                    "数据库服务器拒绝登录或连不上）")};
        case ExitCode::OtherRecorder:
            return {code, Texts::tr("线上的记录仪不是档案中同名的那一台（第 1 条记录不同）")};
        // The names that share the value 5 end here with an empty meaning; a command that gives 5
        // must write its own line, as download does for RecordsMissing.
        default:
            return {code, QString()};
    }
}

QList<ExitCodeLine> LinkExits() {
    return {UsualExit(ExitCode::Success), UsualExit(ExitCode::Failure),
            UsualExit(ExitCode::BadUsage), UsualExit(ExitCode::PortNotOpen),
            UsualExit(ExitCode::NoAnswer)};
}

QString ExitCodeTable(const QList<ExitCodeLine>& lines) {
    QString text = Texts::tr("退出码：\n");
    // The meaning is filled in last, so a percent sign in it is not taken for a placeholder.
    for (const ExitCodeLine& line : lines)
        text += QStringLiteral("  %1  %2\n").arg(ToInt(line.code)).arg(line.meaning);
    return text;
}
