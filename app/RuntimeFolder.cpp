#include "RuntimeFolder.h"

#include "Platform.h"

#include <QFile>
#include <QtGlobal>

void EnsureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // Anything but a folder of this user's alone is left to Qt, which says what is wrong with it.
    const std::optional<QString> folder =
        Platform::PrivateRuntimeFolder(QStringLiteral("recorder-companion-runtime-"));
    if (folder) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*folder));
}
