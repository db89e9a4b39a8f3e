#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

/// Frame7(1) "波特率": the caption "当前波特率：       更改为" with the current code's box in
/// the gap after its colon and the new code's box after its end, the note and "修改".
class BaudGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit BaudGroup(QWidget* parent = nullptr);

    QLabel* Label2() const { return Label2_; }
    QLineEdit* txtCurrentBuad() const { return txtCurrentBuad_; }
    QLineEdit* txtObjectBuad() const { return txtObjectBuad_; }
    QPushButton* cmdBuadRate() const { return cmdBuadRate_; }

private:
    QLabel* Label2_;
    QLineEdit* txtCurrentBuad_;
    QLineEdit* txtObjectBuad_;
    QPushButton* cmdBuadRate_;
};
