#pragma once

#include <QGroupBox>

class LinkStatus;
class QLineEdit;
class QPlainTextEdit;

/// Frame1 "命令状态": the last request (txtCommand) and the last reply (txtState).
class CommandPanel : public QGroupBox {
    Q_OBJECT
public:
    CommandPanel(LinkStatus& status, QWidget* parent = nullptr);

    QLineEdit* txtCommand() const { return txtCommand_; }
    QPlainTextEdit* txtState() const { return txtState_; }

private:
    QLineEdit* txtCommand_;
    QPlainTextEdit* txtState_;
};
