#pragma once

#include "PortProblem.h"
#include "Words.h"

#include <QString>

/// The port's reasons in the user's words: why a port did not open or was lost, and why a
/// text is no network address, for the port group, recorder-cli and the collector's log alike.

/// "串口 COM4（/dev/ttyS3）不存在。", naming the port, its device and what is wrong; empty
/// for no problem.
QString PortProblemText(const PortProblem& problem, Words words = Words::User);

/// "网络端口“tcp://host”应写成 主机:端口，…", the text quoted with its control characters
/// shown as escapes; empty for no problem.
QString AddressProblemText(const AddressProblem& problem, Words words = Words::User);
