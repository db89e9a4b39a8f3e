#pragma once

#include <QCoreApplication>

/// The texts of the report, in one context of the translation.
struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(Report)
};
