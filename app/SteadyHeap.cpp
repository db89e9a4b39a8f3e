#include "SteadyHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepHeapSteady() {
#if defined(__GLIBC__)
    // Setting either threshold by hand also turns glibc's own moving of them off.
    constexpr int kThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
    mallopt(M_TRIM_THRESHOLD, kThreshold);
#endif
}
