#pragma once

#include "FileChooser.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

/// Answers every file question with answer (nothing: the user cancelled), and keeps the
/// questions asked, save and open alike.
class AnsweringFileChooser : public FileChooser {
public:
    std::optional<QString> askSaveName(QWidget*, const FileQuestion& question) override {
        return reply(question, true);
    }
    std::optional<QString> askOpenName(QWidget*, const FileQuestion& question) override {
        return reply(question, false);
    }

    std::optional<QString> answer;
    std::vector<FileQuestion> asked;
    std::vector<bool> saving;
    /// Runs while the dialog is open, as the user would look around meanwhile.
    std::function<void()> whileOpen;

    QStringList titles() const {
        QStringList titles;
        for (const FileQuestion& question : asked)
            titles << question.title;
        return titles;
    }

private:
    std::optional<QString> reply(const FileQuestion& question, bool save) {
        asked.push_back(question);
        saving.push_back(save);
        if (whileOpen) whileOpen();
        return answer;
    }
};
