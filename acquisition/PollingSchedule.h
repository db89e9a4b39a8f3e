#pragma once

#include <QtGlobal>

/// The multi-device loop's next address. The address is advanced before it is used, and
/// past the last address it starts again at the first: 1 to 4 polls 2, 3, 4, 1, 2, ...; with
/// the first above the last every tick polls the first.
int NextPollAddress(int current, int first, int last);

/// The request counter (lblCounter) a polling tick starts from: past 65535 it starts again
/// at 0.
qint64 CounterForTick(qint64 requests);
