// A fixed number of records that start all zero, for scratch buffers. The
// memory comes from calloc, which hands out fresh pages without writing them,
// so a buffer costs nothing until the frames that use it touch it; a vector
// writes every byte when it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace orvel {

template <class T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit ZeroedArray(size_t count) : raw(std::calloc(count * sizeof(T) + alignof(T), 1)), count(count) {
        if (raw == nullptr) throw std::bad_alloc();
        const auto at = (reinterpret_cast<uintptr_t>(raw) + alignof(T) - 1) & ~uintptr_t(alignof(T) - 1);
        items = reinterpret_cast<T*>(at);
    }
    ZeroedArray(ZeroedArray&& other) noexcept : raw(other.raw), items(other.items), count(other.count) {
        other.raw = nullptr, other.items = nullptr, other.count = 0;
    }
    ~ZeroedArray() { std::free(raw); }
    ZeroedArray(const ZeroedArray&) = delete;
    ZeroedArray& operator=(const ZeroedArray&) = delete;
    ZeroedArray& operator=(ZeroedArray&&) = delete;

    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
    T* data() { return items; }
    const T* data() const { return items; }
    size_t size() const { return count; }

private:
    void* raw;
    T* items;
    size_t count;
};

}  // namespace orvel
