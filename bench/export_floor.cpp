// The floor of a workbook written by a process: a bare QtCore program that writes as many
// bytes as the workbook holds through the program's one whole-file write, and does nothing
// else. What the export costs above it is reading, parsing and building the workbook.
//   bench-export-floor OUT BYTES
#include "WholeFileWrite.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    const QByteArray bytes(QByteArray(argv[2]).toLongLong(), '\0');
    QString why;
    return WholeFileWrite::Replace(QString::fromLocal8Bit(argv[1]), bytes, &why) ? 0 : 1;
}
