/*
 * Asks a yes/no question in a modal box and returns true only when the yes button was the one
 * clicked.
 */
#include "QuestionBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool QuestionBoxes::ask(const Question& question) {
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton,
                    parent_);
    box.setObjectName(QStringLiteral("QuestionBox"));
    // Buttons of its own instead of the standard ones, so that their captions are looked up in
    // this class's translation context.
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("QuestionBoxes", "是"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("QuestionBoxes", "否"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("cmdYes"));
    no->setObjectName(QStringLiteral("cmdNo"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
