#include "Sodium.h"

#include <sodium.h>

bool SodiumReady() {
    // sodium_init is safe to call again, but once is enough: its result never changes.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
