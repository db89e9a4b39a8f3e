#pragma once

#include <QCoreApplication>

/// The texts of the settings pages, in one context of the translation: a button's caption is
/// named again in the messages about its command, and reads the same there.
struct SettingsTexts {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};
