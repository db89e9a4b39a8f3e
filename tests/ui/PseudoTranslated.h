#pragma once

// A translation in which every English text stands between "⟦" and "⟧", loaded into the real
// windows: a Chinese text that shows outside the marks never passed the translation system.
#include "Messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pseudo {

const QChar kOpen(0x27E6);
const QChar kClose(0x27E7);

// What of a text lies outside the marks; a mark may hold another (a translated text put into
// a translated sentence).
inline QString Unmarked(const QString& text) {
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == kOpen) {
            ++depth;
        } else if (c == kClose && depth > 0) {
            --depth;
        } else if (depth == 0) {
            outside += c;
        }
    }
    return outside;
}

inline bool HasChinese(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(text).hasMatch();
}

// A text that is the program's own from end to end: wholly marked.
inline bool WhollyMarked(const QString& text) {
    return text.startsWith(kOpen) && text.endsWith(kClose) && Unmarked(text).isEmpty();
}

// Every text a user reads on a widget, by what it is.
inline QList<QPair<QString, QString>> TextsOf(const QWidget* w) {
    QList<QPair<QString, QString>> texts;
    const auto add = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) texts.append({QString::fromLatin1(what), text});
    };
    add("tip", w->toolTip());
    add("accessible name", w->accessibleName());
    add("window title", w->isWindow() ? w->windowTitle() : QString());
    if (auto* label = qobject_cast<const QLabel*>(w)) add("caption", label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) add("caption", button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(w)) add("title", group->title());
    if (auto* box = qobject_cast<const QLineEdit*>(w)) add("placeholder", box->placeholderText());
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // The languages are named in their own languages on purpose.
        if (w->objectName() != QLatin1String("ComboLanguage")) {
            for (int i = 0; i < combo->count(); ++i)
                add("item", combo->itemText(i));
        }
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            add("tab", tabs->tabText(i));
    }
    if (auto* table = qobject_cast<const QTableWidget*>(w)) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->horizontalHeaderItem(c))
                add("heading", table->horizontalHeaderItem(c)->text());
        }
        // The first column names the row; the others hold the recorder's and the file's data.
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)) add("row", table->item(r, 0)->text());
        }
    }
    return texts;
}

// Every Chinese text outside the marks on root and all it holds.
inline void ExpectNoBypass(const QWidget* root, const std::string& where) {
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        for (const auto& [what, text] : TextsOf(w)) {
            EXPECT_FALSE(HasChinese(Unmarked(text)))
                << where << ": " << w->objectName().toStdString() << " ("
                << w->metaObject()->className() << ") " << what.toStdString() << " \""
                << text.toStdString() << "\" bypasses the translation";
        }
    }
}

inline void ExpectMessagesMarked(const std::vector<Message>& messages, const std::string& where) {
    for (const Message& m : messages) {
        EXPECT_TRUE(WhollyMarked(m.text)) << where << ": \"" << m.text.toStdString() << "\"";
        EXPECT_TRUE(WhollyMarked(m.title)) << where << ": \"" << m.title.toStdString() << "\"";
    }
}

class PseudoTranslated : public ::testing::Test {
protected:
    PseudoTranslated() {
        loaded = translator.load(QStringLiteral(PSEUDO_QM));
        QCoreApplication::installTranslator(&translator);
    }
    ~PseudoTranslated() override { QCoreApplication::removeTranslator(&translator); }

    void SetUp() override { ASSERT_TRUE(loaded) << PSEUDO_QM; }

    QTranslator translator;
    bool loaded = false;
};

// Every cell of a table whose cells are all the program's own words or numbers.
inline void ExpectNoBypassInCells(const QTableWidget* table, const std::string& where) {
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item) continue;
            for (const QString& text : {item->text(), item->toolTip()}) {
                EXPECT_FALSE(HasChinese(Unmarked(text)))
                    << where << ": cell " << r << "," << c << " \"" << text.toStdString()
                    << "\" bypasses the translation";
            }
        }
    }
}

// A message put together of several texts: none of its Chinese outside the marks.
inline void ExpectMessagesTranslated(const std::vector<Message>& messages,
                                     const std::string& where) {
    for (const Message& m : messages) {
        EXPECT_FALSE(HasChinese(Unmarked(m.text)))
            << where << ": \"" << m.text.toStdString() << "\"";
        EXPECT_TRUE(WhollyMarked(m.title)) << where << ": \"" << m.title.toStdString() << "\"";
    }
}

}  // namespace pseudo
