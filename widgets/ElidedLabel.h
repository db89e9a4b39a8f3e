#pragma once

#include <QLabel>

/// A one-line label that shows as much of its text as fits, with "…" where it cuts, and
/// the whole text in its tool tip. It never asks its layout for more width than it has,
/// so a long path or message cannot push the controls beside it away.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }
    /// Said in the tool tip after the whole text, on a line of its own.
    void setNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    Qt::TextElideMode mode_;
    QString fullText_;
    QString note_;
};
