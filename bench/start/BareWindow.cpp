// The yardstick of the start figures: a bare Qt Widgets window of the login window's size,
// started and shown the way the program starts, with nothing of the program in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare Qt Widgets window"));
    window.resize(417, 237);
    window.show();
    return QApplication::exec();
}
