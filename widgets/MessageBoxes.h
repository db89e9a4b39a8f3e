#pragma once

#include "Messages.h"

class QWidget;

/// Messages as modal message boxes over a window.
class MessageBoxes : public Messages {
public:
    explicit MessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const Message& message) override;

private:
    QWidget* parent_;
};
