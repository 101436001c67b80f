// The parameter array and its change flags, shared by the host's threads
// (writers) and the audio thread (reader). A writer stores the value, then
// raises the flag (release); the reader lowers the flag, then reads the value.
// A summary flag, raised after any other, spares the reader the scan of every
// flag in the blocks where nothing changed.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvel {

template <int P>
class ParamStore {
public:
    static constexpr int Count = P;

    ParamStore() {
        for (auto& v : values) v.store(0.0f, std::memory_order_relaxed);
        for (auto& c : changed) c.store(1, std::memory_order_relaxed);
        any.store(1, std::memory_order_relaxed);
    }

    float value(int i) const { return values[i].load(std::memory_order_relaxed); }

    // Stores a value, then raises its change flag.
    void store(int i, float v) {
        values[i].store(v, std::memory_order_relaxed);
        changed[i].store(1, std::memory_order_release);
        any.store(1, std::memory_order_release);
    }

    void raise(int i) {
        changed[i].store(1, std::memory_order_release);
        any.store(1, std::memory_order_release);
    }
    void raiseAll() {
        for (auto& c : changed) c.store(1, std::memory_order_release);
        any.store(1, std::memory_order_release);
    }

    // Lowers the summary flag and answers whether it was raised: whether any
    // flag may have been raised since the last call. A flag raised during the
    // scan that follows raises the summary again, for the next call.
    bool takeAnyChanged() {
        return any.load(std::memory_order_relaxed) != 0 && any.exchange(0, std::memory_order_acq_rel) != 0;
    }

    // Lowers the flag and answers whether it was raised. An exchange, not a
    // load followed by a store: a store could otherwise overwrite a flag
    // raised just after the load, and the value read next would be the old one.
    bool takeChanged(int i) {
        return changed[i].load(std::memory_order_relaxed) != 0 &&
               changed[i].exchange(0, std::memory_order_acq_rel) != 0;
    }

    bool isChanged(int i) const { return changed[i].load(std::memory_order_relaxed) != 0; }

private:
    std::atomic<float> values[P];
    std::atomic<uint8_t> changed[P];
    std::atomic<uint8_t> any;
};

}  // namespace orvel
