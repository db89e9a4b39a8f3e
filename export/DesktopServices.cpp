/*
 * Hands an exported file to a desktop program; the result says only whether that hand-over
 * succeeded, not that the file was actually displayed.
 */
#include "DesktopServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

bool DesktopLauncher::openTextFile(const QString& path) {
#ifdef Q_OS_WIN
    return QProcess::startDetached(QStringLiteral("notepad"), {QDir::toNativeSeparators(path)});
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

bool DesktopLauncher::openWorkbook(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
