#include "WindowLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString WindowLibrary::PathFrom(const QString& executableFolder) {
    return QDir::cleanPath(QDir(executableFolder)
                               .filePath(QStringLiteral(COMPANION_WINDOW_LIBRARY_FROM_BINDIR
                                                        "/recorder-companion-window")));
}

MakeProgramWindow WindowLibrary::entry(QString* why) {
    if (entry_) return entry_;
    // Its names stay its own (the default, RTLD_LOCAL): nothing of the program is shared with
    // it but the entry's arguments. It is never unloaded: its windows live to the end.
    QLibrary library(path_);
    if (!library.load()) {
        if (why)
            *why = QCoreApplication::translate("WindowLibrary", "主窗口的程序库无法载入：%1")
                       .arg(library.errorString());
        return nullptr;
    }
    entry_ = reinterpret_cast<MakeProgramWindow>(library.resolve(kMakeProgramWindowName));
    if (!entry_) {
        // Another build's library: its entry has another shape, so another name.
        if (why) {
            *why = QCoreApplication::translate(
                       "WindowLibrary",
                       "主窗口的程序库无法载入：%1 中没有入口 %2，程序库与程序不是同一版本。")
                       .arg(library.fileName(), QLatin1String(kMakeProgramWindowName));
        }
        library.unload();
    }
    return entry_;
}
