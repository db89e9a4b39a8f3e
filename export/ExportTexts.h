#pragma once

#include <QCoreApplication>

/// The texts of the export buttons, their messages and the reasons an export gives, in one
/// context of the translation. What goes into the files never passes here.
struct ExportTexts {
    Q_DECLARE_TR_FUNCTIONS(Export)
};
