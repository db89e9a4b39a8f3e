// The yardstick of the start figures: a small Qt Widgets dialog with three controls (a label,
// a line edit and a button, so that fonts and the style load as in any real window), started
// and shown the way the program starts, with nothing of the program in it.
//   bench-small-dialog [WIDTHxHEIGHT]     (default 417x237, the login window's size)
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSize size(417, 237);
    if (argc > 1) {
        const QList<QByteArray> sides = QByteArray(argv[1]).split('x');
        if (sides.size() == 2) size = QSize(sides[0].toInt(), sides[1].toInt());
    }
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("small Qt dialog"));
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(QStringLiteral("用户名")));
    column->addWidget(new QLineEdit(QStringLiteral("admin")));
    column->addWidget(new QPushButton(QStringLiteral("确定")));
    dialog.resize(size);
    dialog.show();
    return QApplication::exec();
}
