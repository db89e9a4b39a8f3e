#pragma once

#include "LinkStatus.h"

#include <QGroupBox>

class QLabel;

/// Frame6 "运行状态栏": the three stacked status images and the replies / requests counters.
class StatusPanel : public QGroupBox {
    Q_OBJECT
public:
    StatusPanel(LinkStatus& status, QWidget* parent = nullptr);

    /// The image now in front of the other two.
    QLabel* frontImage() const;
    QLabel* image(LinkStatus::Image which) const;
    /// Adds an indicator after the counters (the count of standing alarms).
    void addIndicator(QWidget* indicator);

private:
    void showFront(LinkStatus::Image which);

    QLabel* imgPortOpen_;
    QLabel* imgConnected_;
    QLabel* ImgYellow_;
    QLabel* imgNotConnected_;
    QLabel* lblRecCount_;
    QLabel* lblCounter_;
    QLabel* front_ = nullptr;
};
