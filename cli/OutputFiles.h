#pragma once

#include <QString>

namespace OutputFiles {

/// True when both names lead to one file: the same path, or one reached through a link
/// to the other, whether or not the file exists yet.
bool SameFile(const QString& a, const QString& b);

}  // namespace OutputFiles
