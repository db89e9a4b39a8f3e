#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

/// Frame11 "单次采集": the interval, the single read, the timed loop, Stop, and the address
/// range of the multi-device loop. The buttons only signal; the page wires them.
class PollingGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PollingGroup(QWidget* parent = nullptr);

    /// txtTimerSet(0) "定时(ms)".
    QLineEdit* txtTimerSet() const { return txtTimerSet_; }
    QLineEdit* txtStrarid() const { return txtStrarid_; }
    QLineEdit* txtEndId() const { return txtEndId_; }
    QPushButton* comDoOnce() const { return comDoOnce_; }
    QPushButton* cmdOneM() const { return cmdOneM_; }
    QPushButton* cmdStopOnce() const { return cmdStopOnce_; }
    QPushButton* cmdLoop() const { return cmdLoop_; }
    /// "趋势图": opens the trend chart.
    QPushButton* cmdTrend() const { return cmdTrend_; }

private:
    QLineEdit* txtTimerSet_;
    QLineEdit* txtStrarid_;
    QLineEdit* txtEndId_;
    QPushButton* comDoOnce_;
    QPushButton* cmdOneM_;
    QPushButton* cmdStopOnce_;
    QPushButton* cmdLoop_;
    QPushButton* cmdTrend_;
};
