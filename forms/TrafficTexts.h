#pragma once

#include "TrafficLines.h"
#include "TrafficVerdict.h"

#include <QString>

/// The traffic monitor's words: what it says of each piece, and each line as the list shows it.

/// Why a gateway's line refused bytes, such as "网关应答的事务号 1 不是请求的事务号 2".
QString LineRefusalText(const LineRefusal& refusal);

/// The verdict in words, such as "应答正确" or "其他站的应答（站 3，请求的是站 2）".
QString VerdictText(const TrafficVerdict::Verdict& verdict);

/// "08:12:01.123  发送 02 03 00 00 00 14 45 F6", a reply with its verdict after it, as the list
/// shows it.
QString TrafficLineText(const TrafficLine& line);

/// Every line as the monitor saves them: one a line, each ended by CR LF, in UTF-8.
QByteArray TrafficLinesFile(const TrafficLines& lines);
