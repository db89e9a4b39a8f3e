#pragma once

#include <QCoreApplication>
#include <QStringList>

/// The texts of the settings pages, in one context of the translation: a button's caption is
/// named again in the messages about its command, and reads the same there.
struct SettingsTexts {
    Q_DECLARE_TR_FUNCTIONS(Settings)

public:
    /// Captions each in quotes, one after the other: "“写所有”“更新硬件”".
    static QString QuotedList(const QStringList& captions) {
        QString list;
        for (const QString& caption : captions)
            list = list.isEmpty() ? tr("“%1”").arg(caption)
                                  : tr("%1“%2”", "one more quoted caption").arg(list, caption);
        return list;
    }
    /// One sentence after another, as the language writes them: side by side in Chinese.
    static QString Then(const QString& first, const QString& second) {
        return tr("%1%2", "one sentence after another").arg(first, second);
    }
};
