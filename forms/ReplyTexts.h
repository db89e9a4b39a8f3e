#pragma once

#include "LateReplies.h"
#include "ReplyCheck.h"
#include "RequestOutcome.h"
#include "Words.h"

#include <QString>

/// The link's reasons in the user's words: the one place a reply, an outcome or late replies
/// become a sentence, for the window, the command line and the collector's log alike.

/// Why the bytes are no answer; empty when answered.
QString ReasonText(const CheckedReply& checked, Words words = Words::User);

/// Why the request did not come back as asked: the port, the reply check's reason or the
/// exception code; empty when it is ok.
QString ReasonText(const RequestOutcome& outcome, Words words = Words::User);

/// "记录仪的应答比等待时间晚：…", saying how many and, when timed, how late; empty for none.
/// The figure is the least the recorder is late by: a reply is timed against the last
/// request it could answer.
QString LateRepliesText(const LateReplies& late);

/// The name of a Modbus exception code, such as "非法数据地址" for 2; empty for others.
QString ExceptionName(int code);
