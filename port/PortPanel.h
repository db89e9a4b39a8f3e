#pragma once

#include "SerialDevices.h"

#include <QGroupBox>

#include <functional>
#include <optional>
#include <vector>

class PortSettings;
class QCheckBox;
class QComboBox;
class ElidedLabel;
class QLabel;
class QPushButton;
class SerialPort;

/// Frame5 "串口设置": the port list, the rate list, Open, Close and Save, and beside the
/// port list the device the chosen port number means and why it did not open.
class PortPanel : public QGroupBox {
    Q_OBJECT
public:
    PortPanel(PortSettings& settings, SerialPort& port, QWidget* parent = nullptr);

    /// Selects the entry of the rate; no entry for it leaves nothing selected.
    void selectRate(qint32 rate);
    /// Selects the entry of the port number, which opens it as a click does; no entry for
    /// it leaves nothing selected.
    void selectPort(int portNumber);

    /// Where the port devices dialog gets the devices present, and what reloads the port
    /// table once it has written ports.set. Without them the dialog lists nothing.
    void setPortTable(std::function<std::vector<SerialDevice>()> lister,
                      std::function<void()> reload);
    /// "设备…": the dialog that gives the chosen port number one of the devices present.
    void portDevicesClicked();

    QComboBox* Combo1() const { return Combo1_; }
    QComboBox* Combo2() const { return Combo2_; }
    /// "应答完整即结束": end each transaction as soon as its whole reply is in.
    QCheckBox* chkWholeReply() const { return chkWholeReply_; }

private:
    std::optional<int> chosenPort() const;
    std::optional<int> chosenRate() const;
    int shownPort() const;
    QString shownDevice(int portNumber) const;
    void showPortStatus();

    PortSettings& settings_;
    SerialPort& port_;
    QComboBox* Combo1_;
    QComboBox* Combo2_;
    ElidedLabel* lblPortDevice_;
    ElidedLabel* lblPortProblem_;
    ElidedLabel* lblRateNote_;
    QCheckBox* chkWholeReply_;
    std::function<std::vector<SerialDevice>()> lister_;
    std::function<void()> reload_;
};
