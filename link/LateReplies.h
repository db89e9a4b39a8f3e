#pragma once

#include <QString>
#include <QtGlobal>

/// Replies that came after their transaction's limit, while the line was kept quiet.
struct LateReplies {
    int count = 0;  ///< whole replies to the request before, dropped
    /// The latest of them, in milliseconds past that request's limit; -1 when none was timed
    /// (it came while the port was idle).
    qint64 mostMs = -1;
};

/// "记录仪的应答比等待时间晚：…" for the user, saying how many and, when timed, how late;
/// empty for none.
/// The figure is the least the recorder is late by: a reply is timed against the last
/// request it could answer.
QString LateRepliesText(const LateReplies& late);
