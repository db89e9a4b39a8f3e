#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

/// Frame15, the record download: the caption "正在读取第            条" with txtRecCount in
/// its gap, "单条", "读取所有记录" and "停止", and the hidden sensor total with its button.
class DownloadGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DownloadGroup(QWidget* parent = nullptr);

    /// Label2(9), whose gap holds txtRecCount.
    QLabel* Label2_9() const { return label2_9_; }
    QLineEdit* txtRecCount() const { return txtRecCount_; }
    QLineEdit* txtSensorNum() const { return txtSensorNum_; }
    QPushButton* cmdReadOneRec() const { return cmdReadOneRec_; }
    QPushButton* cmdRedall() const { return cmdRedall_; }
    QPushButton* cmdStopGet() const { return cmdStopGet_; }
    QPushButton* cmdReadSensorS() const { return cmdReadSensorS_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInGap();

    QLabel* label2_9_;
    QLineEdit* txtRecCount_;
    QLineEdit* txtSensorNum_;
    QPushButton* cmdReadOneRec_;
    QPushButton* cmdRedall_;
    QPushButton* cmdStopGet_;
    QPushButton* cmdReadSensorS_;
};
