#pragma once

#include <QString>

/// replyend.set in the program folder: whether a transaction ends on the whole reply
/// ("应答完整即结束"), one record holding 1 (on) or 0 (off).
namespace LinkOptionsFile {

/// On only when the file says 1; a missing or unreadable file means off.
bool ReadEndOnWholeReply(const QString& programFolder);
/// Replaces the file whole. False, with why in words, when it cannot be written.
bool WriteEndOnWholeReply(const QString& programFolder, bool on, QString* why);

}  // namespace LinkOptionsFile
