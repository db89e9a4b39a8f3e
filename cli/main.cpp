#include "CliProgram.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    // Event loops for the port and the waits; no window anywhere.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // The program folder follows from where the executable lies, as for the window.
    return CliProgram::Run(arguments, QCoreApplication::applicationDirPath());
}
