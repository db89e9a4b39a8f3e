#pragma once

#include "Words.h"

#include <QString>

class QFileDevice;

/// Why a file operation failed, in the program's own words: the system's reasons for the
/// common cases (no such file, no permission, a full disk, a folder where a file was meant, a
/// read-only file system, a file that is there already, ...) put into words in this one
/// place, for every message that names a file or a device.
namespace FileErrors {

/// The reason an errno value stands for.
QString Reason(int errorNumber);

/// The reason a failed open, read, write or commit of file left: its error text matched to
/// the system's reasons, else the kind of error with the system's own words beside it.
QString Reason(const QFileDevice& file);

/// A reason as the system or Qt words it (strerror(), QFileDevice::errorString()), put into
/// the program's words; a text it does not know stays, after a lead in those words.
QString Reason(const QString& systemText, Words words = Words::User);

}  // namespace FileErrors
