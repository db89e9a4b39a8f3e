#pragma once

#include <QCoreApplication>

/// The texts of the live values page and its messages, in one context of the translation: a
/// button's caption is named again in the messages about its command.
struct AcquisitionTexts {
    Q_DECLARE_TR_FUNCTIONS(Acquisition)
};
