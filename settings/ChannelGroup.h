#pragma once

#include "ChannelParameters.h"

#include <QGroupBox>

#include <array>
#include <vector>

struct ParameterGroup;
class QLabel;
class QLineEdit;
class QPushButton;

/// One channel group: 20 rows of label, txtChannel(i), cmdReadP(i) and cmdWriteP(i), the
/// preset box and the group's buttons, its note and the line that follows its group write.
class ChannelGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ChannelGroup(const ParameterGroup& group, QWidget* parent = nullptr);

    const ParameterGroup& group() const { return group_; }
    /// Row k (0 to 19) of the group.
    QLineEdit* txtChannel(int k) const { return boxes_.at(std::size_t(k)); }
    QPushButton* cmdReadP(int k) const { return reads_.at(std::size_t(k)); }
    QPushButton* cmdWriteP(int k) const { return writes_.at(std::size_t(k)); }
    QLineEdit* txtCurrent() const { return txtCurrent_; }
    /// cmdCurrentSet: the uniform preset, and in Frame4 also the sequential one.
    const std::vector<QPushButton*>& presets() const { return presets_; }
    QPushButton* cmdReadAlarm() const { return cmdReadAlarm_; }
    QPushButton* cmdSetAll() const { return cmdSetAll_; }
    QPushButton* cmdWriteEEp() const { return cmdWriteEEp_; }
    QLabel* progress() const { return progress_; }

private:
    const ParameterGroup& group_;
    std::array<QLineEdit*, kGroupSize> boxes_{};
    std::array<QPushButton*, kGroupSize> reads_{};
    std::array<QPushButton*, kGroupSize> writes_{};
    QLineEdit* txtCurrent_;
    std::vector<QPushButton*> presets_;
    QPushButton* cmdReadAlarm_;
    QPushButton* cmdSetAll_;
    QPushButton* cmdWriteEEp_;
    QLabel* progress_;
};
