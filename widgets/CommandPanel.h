#pragma once

#include <QGroupBox>

class LinkStatus;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// Frame1 "命令状态": the last request (txtCommand) and the last reply (txtState).
class CommandPanel : public QGroupBox {
    Q_OBJECT
public:
    CommandPanel(LinkStatus& status, QWidget* parent = nullptr);

    QLineEdit* txtCommand() const { return txtCommand_; }
    QPlainTextEdit* txtState() const { return txtState_; }
    /// "通讯监视": opens the traffic monitor; the window wires it.
    QPushButton* cmdMonitor() const { return cmdMonitor_; }

private:
    QLineEdit* txtCommand_;
    QPlainTextEdit* txtState_;
    QPushButton* cmdMonitor_;
};
