/*
 * Holds the stepping arithmetic of the polling ticks and keeps no state.
 */
#include "PollingSchedule.h"

int NextPollAddress(int current, int first, int last) {
    const int next = current + 1;
    return last < next ? first : next;
}

qint64 CounterForTick(qint64 requests) {
    return requests > 65535 ? 0 : requests;
}
