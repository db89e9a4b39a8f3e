#pragma once

#include "Language.h"

#include <QWidget>

class Messages;
class QComboBox;

/// The language of the window, beside the page tabs: "中文" or "English", each named in its
/// own language. The choice is kept in language.set in the program folder and takes effect
/// at the next start; until then the window stays in the language it started in.
class LanguageChoice : public QWidget {
    Q_OBJECT
public:
    LanguageChoice(QString programFolder, Language current, Messages& messages,
                   QWidget* parent = nullptr);

    QComboBox* ComboLanguage() const { return ComboLanguage_; }

private:
    void chosen(int position);

    QString programFolder_;
    Messages& messages_;
    QComboBox* ComboLanguage_;
};
