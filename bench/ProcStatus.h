#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

/// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"), of this process when pid is 0;
/// 0 when it cannot be read.
inline qint64 ProcStatusKb(const char* field, qint64 pid = 0) {
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid)
                     : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}
