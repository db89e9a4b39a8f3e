#pragma once

#include <QCoreApplication>

/// The texts of the profile buttons, their messages and the difference view, in one context of
/// the translation: a button's caption is named again in the messages about its command.
struct ProfileTexts {
    Q_DECLARE_TR_FUNCTIONS(Profiles)

public:
    /// One sentence after another, as the language writes them: side by side in Chinese.
    static QString Then(const QString& first, const QString& second) {
        return tr("%1%2", "one sentence after another").arg(first, second);
    }
};
