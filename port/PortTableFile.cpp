/*
 * Gives one port number a device in ports.set by rebuilding the text in memory and writing it
 * whole, leaving the lines of other ports in place.
 */
#include "PortTableFile.h"

#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PortTableFile)
};

}  // namespace

namespace PortTableFile {

bool SetDevice(const QString& programFolder, int portNumber, const QString& device, QString* why) {
    const QString path = QDir(programFolder).filePath(QStringLiteral("ports.set"));
    QStringList lines;
    if (QFile::exists(path)) {
        QString error;
        const std::optional<QString> content = RecordFile::Read(path, &error);
        // Stops before writing, so a file that cannot be read does not lose its other lines.
        if (!content) {
            if (why) *why = Texts::tr("ports.set 无法读取：%1").arg(error);
            return false;
        }
        lines = RecordSyntax::Lines(*content);
    }
    const QString record =
        RecordSyntax::Record({QString::number(portNumber), RecordSyntax::Quoted(device)});
    QString written;
    bool placed = false;
    for (const QString& line : lines) {
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
        bool ok = false;
        // A failed toInt returns 0, so ok is needed to keep unreadable text from passing as port
        // 0.
        const bool thisPort =
            fields && fields->size() == 2 && fields->at(0).toInt(&ok) == portNumber && ok;
        // Lines that do not parse are kept too.
        if (!thisPort) {
            written += line + QStringLiteral("\r\n");
        } else if (!placed) {
            written += record;
            placed = true;
        }
    }
    // A new port, or a missing file, gets its record at the end.
    if (!placed) written += record;
    QString error;
    if (!RecordFile::WriteWhole(path, written, false, &error)) {
        if (why) *why = Texts::tr("ports.set 无法写入：%1").arg(error);
        return false;
    }
    return true;
}

}  // namespace PortTableFile
