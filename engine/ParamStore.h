// The parameter array and its change flags, shared by the host's threads
// (writers) and the audio thread (reader). A writer stores the value, then
// raises the flag (release); the reader lowers the flag, then reads the value.
// A summary flag, raised after any other, spares the reader the scan of every
// flag in the blocks where nothing changed. A group of values that must be
// taken together (a program) is stored between beginGroup and endGroup.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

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

    // A writer storing a group holds the reader off until endGroup, first
    // waiting for a take already under way to end (it lasts one scan). The
    // reader never waits: beginTake answers false while a group is being
    // stored, and the group's flags stay raised for its next take.
    void beginGroup() {
        grouping.fetch_add(1, std::memory_order_seq_cst);
        while (taking.load(std::memory_order_seq_cst)) std::this_thread::yield();
    }
    void endGroup() { grouping.fetch_sub(1, std::memory_order_release); }
    bool beginTake() {
        taking.store(true, std::memory_order_seq_cst);
        if (grouping.load(std::memory_order_seq_cst) == 0) return true;
        taking.store(false, std::memory_order_release);
        return false;
    }
    void endTake() { taking.store(false, std::memory_order_release); }

private:
    std::atomic<float> values[P];
    std::atomic<uint8_t> changed[P];
    std::atomic<uint8_t> any;
    std::atomic<int> grouping{0};     // writers storing a group
    std::atomic<bool> taking{false};  // the reader is taking changes
};

}  // namespace orvel
