// Attributes of the vector code: functions built for AVX2 or AVX-512 beside
// the baseline build (which of them runs is chosen at run time), and inlining
// forced where a pipeline's step must not stay a call.
#pragma once

#define ORVEL_AVX2 __attribute__((target("avx2")))
#define ORVEL_AVX512 __attribute__((target("avx2,avx512f")))
#define ORVEL_INLINE __attribute__((always_inline)) inline
