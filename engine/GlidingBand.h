// A band gliding through a whole run, glided and designed inside the wide
// cascade as it goes, a batch of samples at a time: the glide's serial chain
// and the divisions then overlap the filtering instead of running in passes
// of their own before it. The same operations as one sample at a time.
#pragma once

#include "engine/CoefficientRun.h"
#include "engine/Glide.h"
#include "engine/SectionStep.h"

namespace orvel {

struct GlidingBand {
    static constexpr int Width = 4;   // samples designed together, one vector
    static constexpr int Batch = 8;   // samples glided and designed together
    static constexpr int Ring = 16;   // samples held: the batch in use and the next
    static constexpr int Fields = 6;  // b0 b1 b2 a1 a2 and the gain minus 1

    SectionKind kind = SectionKind::Peak;
    GlideCoefficients glide;
    double target[3] = {};  // K, Q and gain
    double state[3] = {};   // their glide states
    double gain = 0.0;      // the last glided gain
    // Sample m of the run in values[field][m % Ring].
    alignas(32) double values[Fields][Ring] = {};

    // Glides and designs batch j of a run of `frames` samples (the lanes past
    // the run's end repeat its last sample).
    template <class Vec>
    __attribute__((always_inline)) inline void compute(int j, int frames) {
        switch (frames - Batch * j) {
        case 1: return computeBatch<Vec, 1>(j);
        case 2: return computeBatch<Vec, 2>(j);
        case 3: return computeBatch<Vec, 3>(j);
        case 4: return computeBatch<Vec, 4>(j);
        case 5: return computeBatch<Vec, 5>(j);
        case 6: return computeBatch<Vec, 6>(j);
        case 7: return computeBatch<Vec, 7>(j);
        default: return computeBatch<Vec, 8>(j);
        }
    }

    // The coefficients of sample m, while its batch is held.
    Biquad coefficients(int m) const {
        const int i = m % Ring;
        return {values[0][i], values[1][i], values[2][i], values[3][i], values[4][i]};
    }

private:
    // Batch j of `Count` samples. K, Q and the gain glide side by side in the
    // lanes of one vector (the same operations on each); the values reach the
    // design's vectors by a transposition in registers (stored one by one and
    // loaded as a vector, they would wait for the stores to reach the cache).
    template <class Vec, int Count>
    __attribute__((always_inline)) inline void computeBatch(int j) {
        static_assert(sizeof(Vec) == Width * sizeof(double));
        const GlideCoefficientsOf<Vec> g = {Vec{} + glide.b0, Vec{} + glide.b1, Vec{} + glide.a1};
        const Vec T = {target[0], target[1], target[2], 0.0};
        Vec w = {state[0], state[1], state[2], 0.0};
        Vec v[Batch];
        for (int m = 0; m < Batch; ++m) v[m] = m < Count ? GlideStep(g, T, w) : v[Count - 1];
        state[0] = w[0], state[1] = w[1], state[2] = w[2];
        gain = v[Count - 1][2];
        for (int h = 0; h < Batch; h += Width) {
            const Vec K = {v[h][0], v[h + 1][0], v[h + 2][0], v[h + 3][0]};
            const Vec Q = {v[h][1], v[h + 1][1], v[h + 2][1], v[h + 3][1]};
            const Vec G = {v[h][2], v[h + 1][2], v[h + 2][2], v[h + 3][2]};
            const BiquadOf<Vec> b = KindCoefficients(kind, K, Q);
            const Vec fields[Fields] = {b.b0, b.b1, b.b2, b.a1, b.a2, GainOffset(G)};
            const int at = (Batch * j + h) % Ring;
            for (int f = 0; f < Fields; ++f) *reinterpret_cast<Vec*>(&values[f][at]) = fields[f];
        }
    }
};

}  // namespace orvel
