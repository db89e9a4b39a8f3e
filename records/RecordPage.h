#pragma once

#include <QWidget>

class PicCounter;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

/// Page 3 "记录操作": the record text, the status line below it and their buttons.
class RecordPage : public QWidget {
    Q_OBJECT
public:
    explicit RecordPage(QWidget* parent = nullptr);

    /// The box of the downloaded records. It shows each piece on a line of its own; those
    /// line breaks are for reading only and are not part of the record text.
    QPlainTextEdit* txtReceive() const { return txtReceive_; }
    /// The record text the exports parse: the box's text without the line breaks it put
    /// before each piece.
    QString recordText() const;
    /// Appends one record piece at the end, never rebuilding what is there.
    void appendPiece(const QString& piece);
    /// Progress and the decoded record line.
    QPlainTextEdit* txtHaveDone() const { return txtHaveDone_; }

    /// The progress panel over the page, hidden until a download or an export runs.
    PicCounter* picCounter() const { return picCounter_; }

    /// "清空数据区": empties the record text and the status line.
    void cmdClearShow_Click();

    /// Adds a group to the row above the record text, after the ones added before.
    void addGroup(QWidget* group);
    /// Adds a row of its own between the groups and the record text.
    void addRow(QWidget* row);
    /// The row of buttons under the status line; other panels put their buttons in it.
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    QPlainTextEdit* txtReceive_;
    QPlainTextEdit* txtHaveDone_;
    PicCounter* picCounter_;
    QHBoxLayout* groups_;
    QVBoxLayout* column_;
    QHBoxLayout* buttons_;
};
