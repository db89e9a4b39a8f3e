/*
 * Brings up the main window on a prepared folder and stands in for a user at its controls. start
 * writes the settings, loads the port table, and then builds, starts and shows the window; the
 * control helpers work after that. RunOnAnXDisplay replaces the whole process when there is no
 * display, so work done before it would be repeated.
 */
#include "WindowOnSimulator.h"

#include "PortPanel.h"
#include "PortTable.h"
#include "SerialDevices.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

void PrintedMessages::show(const Message& message) {
    ++count;
    // Line breaks become spaces, so a message stays on one output line.
    std::printf("message %s: %s\n", qPrintable(message.title),
                qPrintable(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

bool WindowOnSimulator::start(const QString& folder, const QString& link, int station,
                              QString* why) {
    folder_ = folder;
    const QDir dir(folder);
    // Station 5 makes ModSet.set read "1,5,20,1".
    if (!WriteFile(dir.filePath(QStringLiteral("comm.set")), "1,19200\r\n") ||
        !WriteFile(dir.filePath(QStringLiteral("ModSet.set")),
                   "1," + QByteArray::number(station) + ",20,1\r\n") ||
        !WriteFile(dir.filePath(QStringLiteral("ports.set")), "1,\"" + link.toUtf8() + "\"\r\n")) {
        *why = QStringLiteral("cannot write the settings into %1").arg(folder);
        return false;
    }
    // port_ looks through portTable_ at each call, so it uses this new table from here on.
    portTable_ = std::make_unique<PortTable>(folder);
    portTable_->reload();
    window_ = std::make_unique<MainWindow>(folder, values_, port_, clock_, messages_, [] {});
    window_->portPanel().setPortTable(SerialDevices::Present, [this] { portTable_->reload(); });
    if (!window_->startUp(why)) return false;
    window_->show();
    return true;
}

void WindowOnSimulator::setWholeReply(bool on) {
    auto* box = find<QCheckBox>("chkWholeReply");
    // A click toggles the box, so it is made only when the state differs.
    if (box->isChecked() != on) box->click();
}

void WindowOnSimulator::missing(const char* name) {
    std::fprintf(stderr, "the window has no control named %s\n", name);
    std::exit(1);
}

bool RunOnAnXDisplay(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsSet("BENCH_UNDER_XVFB")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    // Marks the rerun, so that it cannot start xvfb-run again even if DISPLAY is empty there.
    setenv("BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"), const_cast<char*>("-screen 0 1600x1000x24")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // Returns only on failure; on success the new program takes over this process.
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    return false;
}
