/*
 * Maps port numbers to devices as ports.set gives them. Read parses the file into a map of names
 * as written, and reload swaps that map in whole. Names become paths only when deviceFor asks
 * DeviceOfName, so a file that appears in the program folder counts without a reload.
 */
#include "PortTable.h"

#include "NetworkAddress.h"
#include "QtSerialPort.h"
#include "RecordSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PortTable)
};

}  // namespace

// The order of the tests decides. With folder /opt/rec, "sub/a" gives /opt/rec/sub/a and ":a"
// gives /opt/rec/:a. An empty name returns first, as it would otherwise resolve to the folder
// itself.
QString DeviceOfName(const QString& name, const QString& folder) {
    if (name.isEmpty() || NetworkAddress::Names(name)) return name;
    // QDir takes a name that starts with ':' for one of Qt's resources, so that one is put
    // after the folder by hand; an absolute path stays what it is.
    const bool colon = name.startsWith(QLatin1Char(':'));
    const QString path = colon ? QDir(folder).absolutePath() + QLatin1Char('/') + name
                               : QDir(folder).absoluteFilePath(name);
    if (colon || name.contains(QLatin1Char('/')) || QFileInfo::exists(path))
        return QDir::cleanPath(path);
    return DeviceForBareName(name);
}

PortTable::PortTable(QString programFolder) : programFolder_(std::move(programFolder)) {}

void PortTable::reload(QString* problems) {
    devices_ = Read(programFolder_, problems);
}

// A number without a line yields an empty name, which DeviceOfName hands back unchanged.
QString PortTable::deviceFor(int portNumber) const {
    return DeviceOfName(devices_.value(portNumber), programFolder_);
}

// Captures the table, not a copy of its lines, so a later reload reaches the port too.
std::function<QString(int)> PortTable::resolver() const {
    return [this](int portNumber) { return deviceFor(portNumber); };
}

// problems is written only when there is something to tell; otherwise the caller's text stays as
// it was.
QMap<int, QString> PortTable::Read(const QString& programFolder, QString* problems) {
    QMap<int, QString> table;
    const QString path = QDir(programFolder).filePath(QStringLiteral("ports.set"));
    if (!QFile::exists(path)) return table;
    QString error;
    const std::optional<QString> content = RecordFile::Read(path, &error);
    if (!content) {
        if (problems) *problems = Texts::tr("ports.set 无法读取：%1").arg(error);
        return table;
    }
    QList<int> bad;
    int lineNumber = 0;
    for (const QString& line : RecordSyntax::Lines(*content)) {
        // Blank lines count too, so reported numbers match the file.
        ++lineNumber;
        if (RecordSyntax::IsBlankLine(line)) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
        bool ok = false;
        const int port = fields && fields->size() == 2 ? fields->at(0).toInt(&ok) : 0;
        // ok is true only after two fields were found, which makes fields->at(1) valid here.
        if (!ok || fields->at(1).isEmpty()) {
            bad << lineNumber;
            continue;
        }
        // For a repeated port number the last line wins.
        table.insert(port, fields->at(1));
    }
    if (problems && !bad.isEmpty()) {
        *problems = RecordSyntax::UnrecognisedLines(QStringLiteral("ports.set"), bad);
    }
    return table;
}
