#pragma once

#include "NarrowButton.h"
#include "WidgetNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

/// Small builders for the controls of pages 1 and 2, whose rows are tighter than page 0's.
namespace SettingsWidgets {

inline constexpr int kRowHeight = 18;

inline QLineEdit* Box(const QString& name, const QString& text, int width = 46) {
    auto* box = Named(new QLineEdit(text), name);
    box->setFixedSize(width, kRowHeight);
    return box;
}

inline QPushButton* Button(const QString& name, const QString& caption) {
    return Named(new NarrowButton(caption, kRowHeight), name);
}

inline QLabel* Caption(const QString& name, const QString& text) {
    return Named(new QLabel(text), name);
}

/// A note under a group: wrapped to the group's width.
inline QLabel* Note(const QString& name, const QString& text) {
    auto* note = Named(new QLabel(text), name);
    note->setWordWrap(true);
    return note;
}

}  // namespace SettingsWidgets
