// scripted-user PROGRAM_FOLDER: the program's own run from the login to the end, driven as a
// user would drive it. It logs in as admin with the password "s3cret", opens "通讯监视",
// "趋势图" and "记录曲线", prints "side windows open" (after "the login window is still there"
// when the login window was kept), and closes the main window once a line
// "close" comes on its standard input. It prints "ended <status>" when the program's run
// returns; the process test watches what happens after that.
#include "CompanionProgram.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

namespace {

QWidget* Shown(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String(name)) return top;
    }
    return nullptr;
}

template <typename W>
W* Child(QWidget* window, const char* name) {
    W* child = window->findChild<W*>(QString::fromLatin1(name));
    if (!child) {
        std::printf("missing %s\n", name);
        std::fflush(stdout);
        std::_Exit(3);
    }
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: scripted-user PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    enum class Step { LogIn, OpenSideWindows, SeeThem, WaitForClose, Closed } step = Step::LogIn;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) input.setEnabled(false);
        if (step != Step::WaitForClose || QByteArray(line).trimmed() != "close") return;
        step = Step::Closed;
        if (QWidget* main = Shown("frmMain")) main->close();
    });

    // Looks at the windows as a user would, a few times a second, and acts once they are there.
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        switch (step) {
            case Step::LogIn:
                if (QWidget* login = Shown("frmLogin")) {
                    Child<QLineEdit>(login, "txtUserName")->setText(QStringLiteral("admin"));
                    Child<QLineEdit>(login, "txtPassword")->setText(QStringLiteral("s3cret"));
                    step = Step::OpenSideWindows;
                    Child<QPushButton>(login, "cmdOK")->click();
                }
                break;
            case Step::OpenSideWindows:
                if (QWidget* main = Shown("frmMain")) {
                    step = Step::SeeThem;
                    Child<QPushButton>(main, "cmdMonitor")->click();
                    Child<QPushButton>(main, "cmdTrend")->click();
                    Child<QPushButton>(main, "cmdRecordChart")->click();
                }
                break;
            case Step::SeeThem:
                if (Shown("frmTraffic") && Shown("frmTrend") && Shown("frmRecordChart")) {
                    step = Step::WaitForClose;
                    for (QWidget* top : QApplication::topLevelWidgets()) {
                        if (top->objectName() == QLatin1String("frmLogin"))
                            std::printf("the login window is still there\n");
                    }
                    std::printf("side windows open\n");
                    std::fflush(stdout);
                }
                break;
            case Step::WaitForClose:
            case Step::Closed:
                break;
        }
    });
    user.start();

    // A build tree's folder: the settings and the exports beside the program.
    const int status =
        RunCompanion(ProgramFolder{folder, folder, true}, folder + QStringLiteral("/keys"));
    std::printf("ended %d\n", status);
    std::fflush(stdout);
    return status;
}
