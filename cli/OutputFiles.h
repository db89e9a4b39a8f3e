#pragma once

#include <QString>

#include <optional>

namespace OutputFiles {

/// True when both names lead to one file: the same path, or one reached through a link
/// to the other, whether or not the file exists yet.
bool SameFile(const QString& a, const QString& b);

/// Why a file of that name could not be written whole (its folder missing, no folder, not
/// writable; the name a folder or one the folder refuses; a file that may not be replaced),
/// or nothing when it can.
/// Asked before a long job, so that the job is not done for nothing.
std::optional<QString> CannotWrite(const QString& name);

}  // namespace OutputFiles
