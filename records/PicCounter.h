#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

/// The white progress panel shown over the record page during a download or an export:
/// "已处理" <number> "条" "系统正在转换处理..." from left to right, hidden at start.
///
/// Below the labels it can also show a progress bar and the time left, for a download of
/// many records; the exports leave that part hidden.
class PicCounter : public QFrame {
    Q_OBJECT
public:
    explicit PicCounter(QWidget* parent = nullptr);

    QLabel* Label5_0() const { return label5_; }
    QLabel* lblCountIC() const { return lblCountIC_; }
    QLabel* Label4_3() const { return label4_; }
    QLabel* Label21() const { return label21_; }

    /// Shows the bar at value of total, with the time left in words ("约 3 分 20 秒").
    void showProgress(int value, int total, const QString& timeLeft);
    /// Hides the bar and the time left again.
    void hideProgress();
    bool progressShown() const;
    QProgressBar* progressBar() const { return bar_; }
    QLabel* timeLeftLabel() const { return timeLeft_; }

    /// Centres the panel over its parent and raises it above the page's controls.
    void placeOverParent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label5_;
    QLabel* lblCountIC_;
    QLabel* label4_;
    QLabel* label21_;
    QProgressBar* bar_;
    QLabel* timeLeft_;
};
