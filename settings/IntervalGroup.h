#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

/// Frame9 "记录时间间隔": the interval box, its note and the read and set buttons.
class IntervalGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit IntervalGroup(QWidget* parent = nullptr);

    QLineEdit* txtRecInt() const { return txtRecInt_; }
    QPushButton* cmdReadInterv() const { return cmdReadInterv_; }
    QPushButton* cmdSetRecInt() const { return cmdSetRecInt_; }

private:
    QLineEdit* txtRecInt_;
    QPushButton* cmdReadInterv_;
    QPushButton* cmdSetRecInt_;
};
