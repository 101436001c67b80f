// The arithmetic of one sample through one section, written once for every
// path: T is double on the reference path, or a vector of doubles holding
// several channels (and, in the wide cascade, two stages) side by side. The
// operations and their order are the same for every T, so every path gives
// the same bits. Values pass by reference: code built for AVX2 may then call
// these functions, which are built for any CPU, with AVX vectors.
#pragma once

namespace orvel {

// One step of a second-order section in direct form II: its output u from
// input x, c's b0 b1 b2 a1 a2 (each a T) and the state w1, w2, which moves on
// by one sample. u may be x.
template <class T, class Coefficients>
__attribute__((always_inline)) inline void SectionStep(const Coefficients& c, T& w1, T& w2, const T& x,
                                                       T& u) {
    // The products go from the last term to the first, as the compiler
    // schedules the wide cascade's loads best; the sums keep their order.
    const T a2w2 = c.a2 * w2, a1w1 = c.a1 * w1;
    const T w = x - a1w1 - a2w2;
    const T b2w2 = c.b2 * w2, b1w1 = c.b1 * w1, b0w = c.b0 * w;
    u = b0w + b1w1 + b2w2;
    w2 = w1;
    w1 = w;
}

// A band's gain G enters its output as G - 1: the band adds its section's
// output, so scaled, to its input. The fast path's records carry the offset
// rather than G.
template <class T>
__attribute__((always_inline)) inline T GainOffset(const T& G) {
    return G - 1.0;
}

// A band's output y from its input x, its section's output u and its gain's
// offset g = GainOffset(G). y may be x.
template <class T>
__attribute__((always_inline)) inline void BandOutput(const T& x, const T& u, const T& g, T& y) {
    y = x + u * g;
}

}  // namespace orvel
