#pragma once

#include "Questions.h"

#include <functional>
#include <vector>

/// Answers every question with answer, and keeps the questions asked.
class AnsweringQuestions : public Questions {
public:
    explicit AnsweringQuestions(bool answer) : answer(answer) {}
    bool ask(const Question& question) override {
        asked.push_back(question);
        if (onAsk) onAsk(question);
        return answer;
    }

    bool answer;
    std::vector<Question> asked;
    /// Runs while the question is open, as the user would look around meanwhile.
    std::function<void(const Question&)> onAsk;
};
