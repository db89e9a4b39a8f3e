#pragma once

#include <QtGlobal>

/// Replies that came after their transaction's limit, while the line was kept quiet.
struct LateReplies {
    int count = 0;  ///< whole replies to the request before, dropped
    /// The latest of them, in milliseconds past that request's limit; -1 when none was timed
    /// (it came while the port was idle).
    qint64 mostMs = -1;
};
