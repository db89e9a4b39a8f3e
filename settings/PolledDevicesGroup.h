#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

/// Frame13 "RS485 MODBUS-RTU轮循设备总数": channel box 80 with its two buttons below it, the
/// update button cmdWriteEEp(5), the note and a line for what became of the update.
class PolledDevicesGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PolledDevicesGroup(QWidget* parent = nullptr);

    QLineEdit* txtChannel() const { return txtChannel_; }
    QPushButton* cmdReadP() const { return cmdReadP_; }
    QPushButton* cmdWriteP() const { return cmdWriteP_; }
    QPushButton* cmdWriteEEp() const { return cmdWriteEEp_; }
    /// Hidden until there is something to say about the update (Esc cancelled it).
    QLabel* note() const { return note_; }

private:
    QLineEdit* txtChannel_;
    QPushButton* cmdReadP_;
    QPushButton* cmdWriteP_;
    QPushButton* cmdWriteEEp_;
    QLabel* note_;
};
