#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

/// Page 3 "记录操作": the record text, the status line below it and their buttons.
class RecordPage : public QWidget {
    Q_OBJECT
public:
    explicit RecordPage(QWidget* parent = nullptr);

    /// The downloaded records as hex text; appended to at the end, never rebuilt.
    QPlainTextEdit* txtReceive() const { return txtReceive_; }
    /// Progress and the decoded record line.
    QPlainTextEdit* txtHaveDone() const { return txtHaveDone_; }

    /// "清空数据区": empties the record text and the status line.
    void cmdClearShow_Click();

private:
    QPlainTextEdit* txtReceive_;
    QPlainTextEdit* txtHaveDone_;
};
