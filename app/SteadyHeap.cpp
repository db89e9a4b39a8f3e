#include "SteadyHeap.h"

#include <QCoreApplication>
#include <QTimer>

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

bool GiveBackFreePages() {
#if defined(__GLIBC__)
    // Every arena, every whole free page (not only the heap's top); a millisecond or two on
    // the heap of a polling window.
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

void GiveBackFreePagesEveryMinute(QCoreApplication& application) {
#if defined(__GLIBC__)
    auto* timer = new QTimer(&application);
    timer->setInterval(60 * 1000);
    // Coarse: a few seconds either way cost nothing, and the system may group the wake-ups.
    timer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [] { GiveBackFreePages(); });
    timer->start();
#else
    (void)application;
#endif
}
