/*
 * Reads a written .xls file back through two outside programs, so the export can be judged by
 * readers other than its own code. Read runs a Python script and turns its JSON into cells, while
 * ToCsv lets LibreOffice convert the file and returns the text. Both block until the process ends
 * or a time limit passes, and both hand back a reason on failure.
 */
#include "XlsCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Debian's own interpreter, which sees python3-xlrd, even when another python3 comes first.
QString Python() {
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    // A bare name is looked up on the PATH when the process starts.
    return QStringLiteral("python3");
}

QString Soffice() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

}  // namespace

XlsCells XlsCells::Read(const QString& path) {
    XlsCells result;
    QProcess python;
    python.start(Python(), {QStringLiteral(XLS_CELLS_SCRIPT), path});
    // waitForFinished is also false when the program could not start. Standard error is empty
    // then, so errorString is added to the reason.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        result.why = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return result;
    }
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    result.sheets = root.value(QStringLiteral("sheets")).toInt();
    result.biff = root.value(QStringLiteral("biff")).toInt();
    for (const QJsonValue& item : root.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject cell = item.toObject();
        result.cells[{cell[QStringLiteral("row")].toInt(), cell[QStringLiteral("col")].toInt()}] =
            ReadCell{cell[QStringLiteral("kind")].toString(),
                     cell[QStringLiteral("value")].toVariant(),
                     cell[QStringLiteral("format")].toString()};
    }
    // Set last, so the early return above leaves ok at false.
    result.ok = true;
    return result;
}

bool XlsCells::LibreOfficeInstalled() {
    return !Soffice().isEmpty();
}

QString XlsCells::ToCsv(const QString& path, QString* why) {
    // Both folders are deleted when the function returns, so the CSV has to be read whole before
    // that. The process is declared after them and is therefore destroyed first.
    QTemporaryDir out;
    QTemporaryDir profile;
    QProcess soffice;
    // A profile of its own, so a running LibreOffice of the user is never involved.
    soffice.start(Soffice(), {QStringLiteral("-env:UserInstallation=") +
                                  QUrl::fromLocalFile(profile.path()).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                              QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                              QStringLiteral("--outdir"), out.path(), path});
    if (!soffice.waitForFinished(120000) || soffice.exitCode() != 0) {
        *why = QString::fromUtf8(soffice.readAllStandardError()) + soffice.errorString();
        return {};
    }
    // Only the last suffix is replaced: a.b.xls is looked for as a.b.csv.
    QFile csv(
        QDir(out.path()).filePath(QFileInfo(path).completeBaseName() + QLatin1String(".csv")));
    // An exit code of 0 does not prove that a file was written, so opening it is the real check.
    if (!csv.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no CSV: ") + QString::fromUtf8(soffice.readAllStandardOutput());
        return {};
    }
    return QString::fromUtf8(csv.readAll());
}
