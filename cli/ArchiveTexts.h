#pragma once

#include <QCoreApplication>

/// The texts of recorder-cli's commands on the records archive (archive, report), in one
/// context of the translation: an option is named in the help and in the messages alike.
struct ArchiveTexts {
    Q_DECLARE_TR_FUNCTIONS(ArchiveCommands)
};
