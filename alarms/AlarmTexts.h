#pragma once

#include "Alarm.h"
#include "LimitsProblem.h"

#include <QString>

/// The words of the alarms for the window, the command line and the collector's log: the
/// one place where a problem or an alarm becomes a sentence, so that a translation changes
/// this file alone.

/// One reason a limits file or a row is refused, naming the line, station and point.
QString LimitsProblemText(const LimitsProblem& problem);
/// Every reason, one a line.
QString LimitsProblemsText(const LimitsProblems& problems);

/// "上限", "下限", "缺传感器", "通讯中断".
QString AlarmLimitName(AlarmLimit limit);
/// What a point shows: "未知", "正常", "超上限", "超下限", "缺传感器", "通讯中断".
QString PointStateName(PointState state);
/// What a point outside this limit shows: "超上限", "超下限", "缺传感器", "通讯中断".
QString OutsideStateName(AlarmLimit limit);
/// Which limit and since when, for a value box's tip: "超上限 30.00（31.20），自 … 起".
QString AlarmTip(const Alarm& alarm);
/// The limit an alarm is about, for the alarm list: "30.00", "连续 3 次无应答"; empty for a
/// missing sensor.
QString AlarmLimitValueText(const Alarm& alarm);
/// The value furthest beyond the limit while it stood: "31.20", "-00.01", "连续 5 次无应答".
QString AlarmExtremeText(const Alarm& alarm);
