// Changes of engine state that the host asks for from any thread (a new
// sample rate, suspend, resume), kept until the thread that owns the engine
// applies them. A kind asked for again replaces its earlier request and
// takes its new place in the order; the kinds pending are applied in the
// order they were last asked for. Lock-free and without allocation.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace orvel {

enum class HostRequest : int { SampleRate, Suspend, Resume };

class HostRequests {
public:
    static constexpr int Kinds = 3;

    void postSampleRate(float rate) {
        requestedRate.store(rate, std::memory_order_relaxed);
        post(HostRequest::SampleRate);
    }
    // Stamps the request with its place in the order, then raises its bit.
    void post(HostRequest r) {
        const int k = static_cast<int>(r);
        stamps[k].store(next.fetch_add(1, std::memory_order_relaxed), std::memory_order_relaxed);
        pending.fetch_or(1u << k, std::memory_order_release);
    }
    bool any() const { return pending.load(std::memory_order_relaxed) != 0; }

    // Lowers every pending request and calls apply(kind, rate) for each, in order.
    template <class Apply>
    void take(Apply apply) {
        if (!any()) return;
        const uint32_t bits = pending.exchange(0, std::memory_order_acquire);
        HostRequest order[Kinds];
        uint32_t at[Kinds];
        int n = 0;
        for (int k = 0; k < Kinds; ++k)
            if (bits & (1u << k)) {
                order[n] = static_cast<HostRequest>(k);
                at[k] = stamps[k].load(std::memory_order_relaxed);
                ++n;
            }
        // At most three: sorted by insertion. Stamps compare through their
        // difference, so that the counter may wrap.
        auto earlier = [&](HostRequest a, HostRequest b) {
            return static_cast<int32_t>(at[static_cast<int>(a)] - at[static_cast<int>(b)]) < 0;
        };
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && earlier(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
        for (int i = 0; i < n; ++i) apply(order[i], requestedRate.load(std::memory_order_relaxed));
    }

private:
    std::atomic<uint32_t> pending{0};
    std::atomic<uint32_t> next{0};
    std::atomic<uint32_t> stamps[Kinds] = {};
    std::atomic<float> requestedRate{0.0f};
};

}  // namespace orvel
