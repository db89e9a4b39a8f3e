#pragma once

#include "Messages.h"

#include <QMessageBox>
#include <QPointer>

class QWidget;

/// Messages that need no answer and must not hold a download up: a box that stays open
/// beside the window while the download's waits go on. A second notice replaces the first.
class NoticeBoxes : public Messages {
public:
    explicit NoticeBoxes(QWidget* parent) : parent_(parent) {}
    void show(const Message& message) override;
    /// The box on screen now, if any.
    QMessageBox* box() const { return box_; }

private:
    QWidget* parent_;
    QPointer<QMessageBox> box_;
};
