// Interposed allocation and blocking calls for the real-time test: each counts
// itself when the calling thread is watched, then does the C library's work.
// The executable exports these symbols, so calls from a loaded plug-in come here.
#define _GNU_SOURCE
#include "tests/robust/CallCounters.h"

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// These glibc entry points reach the real allocator directly, so the replacements below forward to
// them without calling back into themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

// Both variables are per thread, so calls on other threads never change this thread's counts.
// watching is only ever 0 or 1, so adding it to a count works as the test instead of a branch.
static _Thread_local int watching;
static _Thread_local struct RobustCallCounts counts;

// counts is zeroed before watching is set, so nothing counted before this call carries over into
// the next RobustWatchEnd.
void RobustWatchBegin(void) {
    struct RobustCallCounts zero = {0, 0, 0};
    counts = zero;
    watching = 1;
}

struct RobustCallCounts RobustWatchEnd(void) {
    watching = 0;
    return counts;
}

// Each counter adds watching: for example, a call while unwatched adds 0, and the same call after
// RobustWatchBegin adds 1.
void RobustCountAllocation(void) { counts.allocations += watching; }
void RobustCountFree(void) { counts.frees += watching; }
static void CountBlocking(void) { counts.blocking += watching; }

void* malloc(size_t size) {
    RobustCountAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    RobustCountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    RobustCountAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) {
    // A null pointer is passed on but not counted, so free(NULL) leaves frees unchanged.
    if (p != NULL) RobustCountFree();
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    RobustCountAllocation();
    return __libc_memalign(alignment, size);
}
// aligned_alloc goes through memalign, so it is counted exactly once.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
// The failure is reported through the return value, and *out is left null in that case.
int posix_memalign(void** out, size_t alignment, size_t size) {
    *out = memalign(alignment, size);
    return *out != NULL ? 0 : 12;  // ENOMEM
}

// The next definition of a function, found once.
#define NEXT(type, name, args)                \
    static type(*next) args;                  \
    if (next == NULL) {                       \
        void* found = dlsym(RTLD_NEXT, name); \
        memcpy(&next, &found, sizeof next);   \
    }

// Each blocking wrapper finds the next definition of its name through NEXT on its first call and
// keeps it in a function-local static. The call is counted before forwarding, so it is counted
// whether or not it actually blocks, for example on an uncontended lock.
int pthread_mutex_lock(pthread_mutex_t* m) {
    NEXT(int, "pthread_mutex_lock", (pthread_mutex_t*));
    CountBlocking();
    return next(m);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* l) {
    NEXT(int, "pthread_rwlock_rdlock", (pthread_rwlock_t*));
    CountBlocking();
    return next(l);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* l) {
    NEXT(int, "pthread_rwlock_wrlock", (pthread_rwlock_t*));
    CountBlocking();
    return next(l);
}
int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
    NEXT(int, "pthread_cond_wait", (pthread_cond_t*, pthread_mutex_t*));
    CountBlocking();
    return next(c, m);
}
int sem_wait(sem_t* s) {
    NEXT(int, "sem_wait", (sem_t*));
    CountBlocking();
    return next(s);
}
int nanosleep(const struct timespec* t, struct timespec* left) {
    NEXT(int, "nanosleep", (const struct timespec*, struct timespec*));
    CountBlocking();
    return next(t, left);
}
int usleep(useconds_t us) {
    NEXT(int, "usleep", (useconds_t));
    CountBlocking();
    return next(us);
}
int sched_yield(void) {
    NEXT(int, "sched_yield", (void));
    CountBlocking();
    return next();
}
// read and write are counted for every file descriptor, whatever it refers to.
ssize_t write(int fd, const void* data, size_t size) {
    NEXT(ssize_t, "write", (int, const void*, size_t));
    CountBlocking();
    return next(fd, data, size);
}
ssize_t read(int fd, void* data, size_t size) {
    NEXT(ssize_t, "read", (int, void*, size_t));
    CountBlocking();
    return next(fd, data, size);
}
