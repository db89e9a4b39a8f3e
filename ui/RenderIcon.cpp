// render-icon FOLDER: writes the program icon as FOLDER/<n>x<n>/apps/recorder-companion.png
// for the sizes of the desktop's icon theme, as the package installs them.
#include "ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: render-icon FOLDER\n");
        return 2;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString path = folder + QStringLiteral("/recorder-companion.png");
        if (!QDir().mkpath(folder) || !ProgramIconPixmap(size).save(path, "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
