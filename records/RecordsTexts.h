#pragma once

#include <QCoreApplication>

/// The texts of the record page, its messages and the download's reports, in one context of
/// the translation: a button's caption is named again in the messages about its command.
struct RecordsTexts {
    Q_DECLARE_TR_FUNCTIONS(Records)
};
