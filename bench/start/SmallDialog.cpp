// The yardstick of the start figures: a small Qt Widgets dialog with three controls (a label,
// a line edit and a button, so that fonts and the style load as in any real window), started
// and shown the way the program starts, with nothing of the program in it.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("small Qt dialog"));
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(QStringLiteral("用户名")));
    column->addWidget(new QLineEdit(QStringLiteral("admin")));
    column->addWidget(new QPushButton(QStringLiteral("确定")));
    dialog.resize(417, 237);
    dialog.show();
    return QApplication::exec();
}
