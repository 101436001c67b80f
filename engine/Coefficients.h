// Biquad coefficients of every section kind from (glided) K and Q. These run
// once per sample while a section glides: only multiplications, additions
// and divisions. Transfer function (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// Written for any arithmetic type T: double, or a vector of doubles that
// computes several samples at once with the same operations.
#pragma once

namespace orvel {

template <class T>
struct BiquadOf {
    T b0{}, b1{}, b2{}, a1{}, a2{};
};
using Biquad = BiquadOf<double>;

namespace detail {
// The denominator shared by every second-order kind: a1 and a2 over d.
template <class T>
inline BiquadOf<T> Poles(T K, T Q, T d) {
    BiquadOf<T> c;
    c.a1 = (2.0 - 2.0 * K * K) / d;
    c.a2 = (K * K - K / Q + 1.0) / d;
    return c;
}
template <class T>
inline T Denominator(T K, T Q) {
    return K * K + K / Q + 1.0;
}
}  // namespace detail

// Band-pass section of a peaking band.
template <class T>
inline BiquadOf<T> PeakCoefficients(T K, T Q) {
    const T d = detail::Denominator(K, Q);
    BiquadOf<T> c = detail::Poles(K, Q, d);
    c.b0 = (K / Q) / d;
    c.b1 = T{};
    c.b2 = -c.b0;
    return c;
}

// Low-pass second-order section: the low shelf's and a high cut's.
template <class T>
inline BiquadOf<T> LowPassCoefficients(T K, T Q) {
    const T d = detail::Denominator(K, Q);
    BiquadOf<T> c = detail::Poles(K, Q, d);
    c.b0 = 1.0 / d;
    c.b1 = 2.0 / d;
    c.b2 = 1.0 / d;
    return c;
}

// High-pass second-order section: the high shelf's and a low cut's.
template <class T>
inline BiquadOf<T> HighPassCoefficients(T K, T Q) {
    const T d = detail::Denominator(K, Q);
    BiquadOf<T> c = detail::Poles(K, Q, d);
    c.b0 = K * K / d;
    c.b1 = -2.0 * K * K / d;
    c.b2 = K * K / d;
    return c;
}

// First-order sections of the 6 dB/Oct cuts.
template <class T>
inline BiquadOf<T> HighPassFirstOrder(T K) {
    BiquadOf<T> c;
    c.b0 = K / (K + 1.0);
    c.b1 = -K / (K + 1.0);
    c.a1 = (1.0 - K) / (1.0 + K);
    return c;
}
template <class T>
inline BiquadOf<T> LowPassFirstOrder(T K) {
    BiquadOf<T> c;
    c.b0 = 1.0 / (K + 1.0);
    c.b1 = 1.0 / (K + 1.0);
    c.a1 = (1.0 - K) / (1.0 + K);
    return c;
}

}  // namespace orvel
