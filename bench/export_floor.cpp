// The floor of a workbook written by a process: a bare QtCore program that writes as many
// bytes as the workbook holds through the program's one whole-file write, and does nothing
// else. What the export costs above it is reading, parsing and building the workbook. With
// --no-sync the bytes are written plainly, not synced to the disk before the rename: what
// the sync costs, which a program that does not sync (ssconvert, LibreOffice) never pays.
//   bench-export-floor OUT BYTES [--no-sync]
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc < 3 || argc > 4) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes(QByteArray(argv[2]).toLongLong(), '\0');
    if (argc == 4 && std::strcmp(argv[3], "--no-sync") == 0) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes) == bytes.size()
                   ? 0
                   : 1;
    }
    QString why;
    return WholeFileWrite::Replace(path, bytes, &why) ? 0 : 1;
}
