#include "OutputFiles.h"

#include <QDir>
#include <QFileInfo>

namespace OutputFiles {

namespace {

// Where a name leads: the file itself when it exists, else the file of that name in the
// folder it would be made in, with the folder's own links followed.
QString Resolved(const QString& name) {
    const QFileInfo file(name);
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

}  // namespace

bool SameFile(const QString& a, const QString& b) {
    return Resolved(a) == Resolved(b);
}

}  // namespace OutputFiles
