#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

/// Frame14(1) "有效记录总数（及指针）": the record count with Read Count and Clear Count, and
/// the pointer controls that stay hidden. The buttons only signal; the panel wires them.
class CounterGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CounterGroup(QWidget* parent = nullptr);

    /// "条数".
    QLineEdit* txtRecord() const { return txtRecord_; }
    QLineEdit* txtRecPoint() const { return txtRecPoint_; }
    QPushButton* cmdPoint() const { return cmdPoint_; }
    QPushButton* cmdClearRecCount() const { return cmdClearRecCount_; }
    QPushButton* cmdWritePoint() const { return cmdWritePoint_; }
    QPushButton* cmdWriteREC() const { return cmdWriteREC_; }

private:
    QLineEdit* txtRecord_;
    QLineEdit* txtRecPoint_;
    QPushButton* cmdPoint_;
    QPushButton* cmdClearRecCount_;
    QPushButton* cmdWritePoint_;
    QPushButton* cmdWriteREC_;
};
