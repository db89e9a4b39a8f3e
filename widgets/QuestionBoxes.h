#pragma once

#include "Questions.h"

class QWidget;

/// Questions as modal message boxes over a window, "否" the default and the Esc answer.
class QuestionBoxes : public Questions {
public:
    explicit QuestionBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    bool ask(const Question& question) override;

private:
    QWidget* parent_;
};
