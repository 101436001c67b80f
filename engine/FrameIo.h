// The ends of the fast path's chain for a run of frames: dither and widening
// of the inputs, and output gain, rounding, writing and level followers of
// the outputs, both audio channels side by side in SSE2 registers. The same
// steps as the reference path's first and last stages, frame by frame.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "engine/Dither.h"
#include "engine/LevelFollower.h"

namespace orvel {

struct FrameIo {
    const float* in[2];  // lane 1 of a one-channel build reads lane 0's input and is never written
    float* out[2];
    int channels;
    bool accumulate;
    DitherSource* dither;
    float noise;           // the last dither value
    const double* gain;    // output gain of lanes 0 and 1, per frame or constant
    ptrdiff_t gainStride;  // 2 (per frame) or 0
    float level[2];        // level followers
    float release;
};

// Frame m's working samples: input plus this frame's dither, in 64 bits.
__attribute__((always_inline)) inline __m128d LoadFrame(FrameIo& io, int m) {
    io.noise = io.dither->next();
    const __m128d d = _mm_set1_pd(static_cast<double>(io.noise));
    return _mm_add_pd(_mm_set_pd(static_cast<double>(io.in[1][m]), static_cast<double>(io.in[0][m])), d);
}

// Frame m's outputs from its working samples, written; answers them as floats.
__attribute__((always_inline)) inline __m128 WriteFrame(const FrameIo& io, int m, __m128d x) {
    const __m128 y = _mm_cvtpd_ps(_mm_mul_pd(x, _mm_loadu_pd(io.gain + m * io.gainStride)));
    float y0 = _mm_cvtss_f32(y);
    io.out[0][m] = io.accumulate ? io.out[0][m] + y0 : y0;
    if (io.channels > 1) {
        const float y1 = _mm_cvtss_f32(_mm_shuffle_ps(y, y, 1));
        io.out[1][m] = io.accumulate ? io.out[1][m] + y1 : y1;
    }
    return y;
}

// The level followers after outputs y. The select is on the followers' chain
// from frame to frame; written as a vector select, it becomes one instruction
// where the caller is built for a CPU that has one.
__attribute__((always_inline)) inline void FollowLevels(const FrameIo& io, __m128 y, __m128& level) {
    const __m128 a = _mm_and_ps(y, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    level = FollowedLevel(level, a, _mm_set1_ps(io.release));
}

// Frame m's outputs and level followers from its working samples.
__attribute__((always_inline)) inline void EmitFrame(const FrameIo& io, int m, __m128d x, __m128& level) {
    FollowLevels(io, WriteFrame(io, m, x), level);
}

inline __m128 LoadLevels(const FrameIo& io) { return _mm_set_ps(0.0f, 0.0f, io.level[1], io.level[0]); }
inline void StoreLevels(FrameIo& io, __m128 level) {
    alignas(16) float l[4];
    _mm_store_ps(l, level);
    io.level[0] = l[0], io.level[1] = l[1];
}

}  // namespace orvel
