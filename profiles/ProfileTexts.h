#pragma once

#include <QCoreApplication>

/// The texts of the profile buttons, their messages and the difference view, in one context of
/// the translation: a button's caption is named again in the messages about its command.
struct ProfileTexts {
    Q_DECLARE_TR_FUNCTIONS(Profiles)
};
