#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

/// Frame8 "存储状态监测" on page 0: Start Monitor and the two registers it reads.
class MonitorGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit MonitorGroup(QWidget* parent = nullptr);

    QPushButton* cmdStartMonitor() const { return cmdStartMonitor_; }
    QLabel* lblStartCount() const { return lblStartCount_; }
    QLabel* lblMinuterCount() const { return lblMinuterCount_; }

private:
    QPushButton* cmdStartMonitor_;
    QLabel* lblStartCount_;
    QLabel* lblMinuterCount_;
};
