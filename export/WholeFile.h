#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Writes the file whole through the program's one whole-file write: a failure leaves any
/// earlier file as it was. Nothing on success, else the path and why.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

/// Creates the folder and every missing level above it. Nothing on success (also when it
/// exists), else the path and why.
std::optional<QString> MakeFolder(const QString& path);
