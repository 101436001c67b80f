// Biquad coefficients of every section kind from (glided) K and Q. These run
// once per sample while a section glides: only multiplications, additions
// and divisions. Transfer function (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
#pragma once

namespace orvel {

struct Biquad {
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

namespace detail {
// The denominator shared by every second-order kind: a1 and a2 over d.
inline Biquad Poles(double K, double Q, double d) {
    Biquad c;
    c.a1 = (2.0 - 2.0 * K * K) / d;
    c.a2 = (K * K - K / Q + 1.0) / d;
    return c;
}
inline double Denominator(double K, double Q) { return K * K + K / Q + 1.0; }
}  // namespace detail

// Band-pass section of a peaking band.
inline Biquad PeakCoefficients(double K, double Q) {
    const double d = detail::Denominator(K, Q);
    Biquad c = detail::Poles(K, Q, d);
    c.b0 = (K / Q) / d;
    c.b1 = 0.0;
    c.b2 = -c.b0;
    return c;
}

// Low-pass second-order section: the low shelf's and a high cut's.
inline Biquad LowPassCoefficients(double K, double Q) {
    const double d = detail::Denominator(K, Q);
    Biquad c = detail::Poles(K, Q, d);
    c.b0 = 1.0 / d;
    c.b1 = 2.0 / d;
    c.b2 = 1.0 / d;
    return c;
}

// High-pass second-order section: the high shelf's and a low cut's.
inline Biquad HighPassCoefficients(double K, double Q) {
    const double d = detail::Denominator(K, Q);
    Biquad c = detail::Poles(K, Q, d);
    c.b0 = K * K / d;
    c.b1 = -2.0 * K * K / d;
    c.b2 = K * K / d;
    return c;
}

// First-order sections of the 6 dB/Oct cuts.
inline Biquad HighPassFirstOrder(double K) {
    Biquad c;
    c.b0 = K / (K + 1.0);
    c.b1 = -K / (K + 1.0);
    c.a1 = (1.0 - K) / (1.0 + K);
    return c;
}
inline Biquad LowPassFirstOrder(double K) {
    Biquad c;
    c.b0 = 1.0 / (K + 1.0);
    c.b1 = 1.0 / (K + 1.0);
    c.a1 = (1.0 - K) / (1.0 + K);
    return c;
}

}  // namespace orvel
