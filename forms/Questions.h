#pragma once

#include <QString>

/// A question the user answers with "是" or "否"; "否" is the default.
struct Question {
    QString text;
    QString title;
};

/// Asks the user. The window uses modal boxes; tests answer for the user.
class Questions {
public:
    virtual ~Questions() = default;
    /// True when the user answered "是".
    virtual bool ask(const Question& question) = 0;
};
