// Which thread may change the engine's state now: the audio thread for the
// length of a block, or a host thread applying its requests at once between
// blocks. Taking it never waits: a thread that finds it taken goes another
// way (the audio thread plays that block silent, a host thread leaves its
// request to the audio thread's next block).
#pragma once

#include <atomic>

namespace orvel {

class EngineOwner {
public:
    // Takes the engine if no thread has it; answers whether it did.
    bool tryTake() {
        bool expected = false;
        return !taken.load(std::memory_order_relaxed) &&
               taken.compare_exchange_strong(expected, true, std::memory_order_acquire,
                                             std::memory_order_relaxed);
    }
    // Gives it back; what the owner changed is seen by the next owner.
    void release() { taken.store(false, std::memory_order_release); }

private:
    std::atomic<bool> taken{false};
};

}  // namespace orvel
