#pragma once

#include "SerialDevices.h"

#include <QDialog>

#include <functional>
#include <vector>

class Messages;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

/// The serial devices present, with their stable names, for giving a port number one of
/// them: the choice becomes the port's line in ports.set (the stable name where there is one).
/// The device the port number uses now is listed too, marked, even where the system's list
/// of serial devices does not have it (a pseudo-terminal, a path from ports.set); its row is
/// chosen when the dialog opens, and Return gives the port the chosen row.
class PortDevicesDialog : public QDialog {
    Q_OBJECT
public:
    using Lister = std::function<std::vector<SerialDevice>()>;

    /// The device the port number uses now, and whether the port has it open.
    struct PortDevice {
        QString device;
        bool open = false;
    };

    PortDevicesDialog(int portNumber, PortDevice current, QString programFolder, Lister lister,
                      Messages& messages, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QPushButton* cmdAssignPort() const { return cmdAssignPort_; }
    /// The address of a recorder behind the network, tcp://HOST:PORT or mbtcp://HOST:PORT.
    QLineEdit* txtNetworkPort() const { return txtNetworkPort_; }
    /// The devices offered, in the order of the rows.
    const std::vector<SerialDevice>& offered() const { return offered_; }
    /// The row of the device the port uses now, -1 when it is not there.
    int currentRow() const { return currentRow_; }
    /// The name written into ports.set once the dialog was accepted.
    const QString& written() const { return written_; }

    /// Lists the devices present again.
    void refresh();
    /// Gives the port the device of the selected row; closes the dialog when ports.set was
    /// written, else says why and stays open.
    void assignClicked();
    /// Gives the port the typed network address; a wrong address is named and nothing written.
    void assignNetworkClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int portNumber_;
    PortDevice current_;
    QString programFolder_;
    Lister lister_;
    Messages& messages_;
    std::vector<SerialDevice> offered_;
    int currentRow_ = -1;
    QString written_;
    QTableWidget* table_;
    QLabel* lblNoDevices_;
    QPushButton* cmdAssignPort_;
    QLineEdit* txtNetworkPort_;
    QPushButton* cmdAssignNetwork_;
};
