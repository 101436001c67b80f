// operator new and delete of the whole process, counted like malloc and free
// (CallCounters.c) for the real-time tests.
#include <cstdlib>
#include <new>

#include "tests/robust/CallCounters.h"

// Allocation goes straight to __libc_malloc, so one operator new is counted once rather than a
// second time by the malloc wrapper.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* p);

void* operator new(std::size_t size) {
    RobustCountAllocation();
    // A request of zero bytes asks for one, so the result is a distinct non-null pointer; a null
    // result from the allocator becomes std::bad_alloc.
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    RobustCountAllocation();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
    if (p != nullptr) RobustCountFree();
    __libc_free(p);
}
// The array and sized forms forward to the plain delete, so each non-null release counts once.
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
