#pragma once

class QCoreApplication;

/// Fixes the allocator's thresholds for a program that runs for days (the window polling, the
/// collector): glibc otherwise raises its mmap threshold after each large block it frees, so
/// later large buffers come from the main heap and their freed space is never given back, and
/// the free pool creeps up by the hour. Blocks of 128 KiB and more are then mapped on their
/// own, and free space at the heap's top above 128 KiB is returned. Call it first in main();
/// it does nothing where the C library is not glibc.
void KeepHeapSteady();

/// Gives the allocator's whole free pages back to the system once a minute while the event
/// loop runs. glibc returns only the free space at the top of a heap by itself; pages freed
/// below a block still in use stay resident, and with short-lived blocks of every size coming
/// and going between the ones kept, their number creeps up for hours. Call it once the
/// application exists.
void GiveBackFreePagesEveryMinute(QCoreApplication& application);

/// The same at once; true when some memory was returned.
bool GiveBackFreePages();
