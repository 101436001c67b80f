// Counters of heap and blocking calls made by the thread that watches itself;
// filled by the interposed functions in CallCounters.c.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct RobustCallCounts {
    long allocations;  // malloc, calloc, realloc, aligned allocations, operator new
    long frees;        // free of a non-null pointer, operator delete
    long blocking;     // locks, condition waits, semaphores, sleeps, reads and writes
};

// Starts counting the calls of this thread from zero.
void RobustWatchBegin(void);
// Stops counting and answers what this thread called since RobustWatchBegin.
struct RobustCallCounts RobustWatchEnd(void);
// Adds one allocation or one free, when this thread is watched (for operator new and delete).
void RobustCountAllocation(void);
void RobustCountFree(void);

#ifdef __cplusplus
}
#endif
