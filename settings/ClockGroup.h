#pragma once

#include <QGroupBox>

#include <array>

class QLineEdit;
class QPushButton;

/// 设备时钟 "设备时钟": year, month, day over hour, minute, second, each box followed by its
/// label; the day-of-week box txtTime(3) is hidden. All boxes start empty.
class ClockGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ClockGroup(QWidget* parent = nullptr);

    QLineEdit* txtTime(int i) const { return txtTime_.at(std::size_t(i)); }
    QPushButton* cmdTimeWrite() const { return cmdTimeWrite_; }
    QPushButton* cmdTimeRead() const { return cmdTimeRead_; }

private:
    std::array<QLineEdit*, 7> txtTime_{};
    QPushButton* cmdTimeWrite_;
    QPushButton* cmdTimeRead_;
};
