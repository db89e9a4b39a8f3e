#pragma once

#include "ValueDecoder.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

/// Frame2(5) "温度组1": the 20 value boxes txtValue1(0) to txtValue1(19) with their labels
/// "1#" to "20#", in four columns of five points each.
class ValueGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ValueGroup(QWidget* parent = nullptr);

    /// txtValue1(index), index 0 to 19: the box of measuring point index + 1.
    QLineEdit* txtValue1(int index) const { return txtValue1_.at(index); }
    QLabel* lblValue(int index) const { return lblValue_.at(index); }

    /// Shows a decoded value in txtValue1(index), in black.
    void showValue(int index, const QString& text);

private:
    std::array<QLineEdit*, kValueBoxCount> txtValue1_{};
    std::array<QLabel*, kValueBoxCount> lblValue_{};
};
