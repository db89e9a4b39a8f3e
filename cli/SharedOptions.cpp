/*
 * Holds the link options and their help text in one place, so that commands show the same wording.
 * A command starts from the list of Link(), appends its own options, and puts LinkNotes() in its
 * notes.
 */
#include "SharedOptions.h"

#include <QCoreApplication>

namespace {

// Sets the context under which translations of these texts are looked up.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SharedOptions)
};

}  // namespace

namespace SharedOptions {

QString FolderOption() {
    return QStringLiteral("folder");
}

// The folder option has to stay last: the report command takes just that entry with last().
QList<OptionSpec> Link() {
    return {
        {QStringLiteral("port"), QStringLiteral("P"),
         Texts::tr("端口号（4 或 COM4）、设备路径（如 /dev/ttyUSB0、./recorder.pty）或网络端口"
                   "（tcp://主机:端口、mbtcp://主机:端口）")},
        {QStringLiteral("baud"), QStringLiteral("B"),
         Texts::tr("波特率：4800、9600、14400、19200 或 38400")},
        {QStringLiteral("station"), QStringLiteral("N"), Texts::tr("设备地址，1 到 247")},
        {FolderOption(), QStringLiteral("DIR"),
         Texts::tr("程序目录（如服务账户自己的目录）；没有时自动创建并放入默认设置"),
         OptionSpec::Use::Optional, true},
    };
}

QString LinkNotes() {
    return Texts::tr(
        "端口号 n 的设备是程序目录中 ports.set 里 n 那一行（如 4,\"/dev/ttyUSB0\"），\n"
        "没有这一行时为 /dev/ttyS<n-1>。含有 / 的名字或当前目录中存在的文件是从当前目录\n"
        "算起的路径，其他名字指 /dev 下的设备。tcp://主机:端口 是串口服务器（透明传输 RTU 帧），\n"
        "mbtcp://主机:端口 是 Modbus TCP 网关（IPv6 "
        "地址写在方括号中）；这时波特率只决定静默时间。\n"
        "没有给出的端口和波特率取自程序目录的 comm.set，\n"
        "设备地址取自 ModSet.set 的第二项。\n"
        "程序目录：给出 --folder 时为 DIR；在构建目录中运行时为程序所在的目录；安装后为\n"
        "$XDG_CONFIG_HOME/recorder-companion（通常是 ~/.config/recorder-companion），\n"
        "与窗口程序相同，第一次使用时创建并放入 /usr/share/recorder-companion 的默认设置。\n");
}

}  // namespace SharedOptions
