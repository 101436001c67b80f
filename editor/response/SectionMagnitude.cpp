#include "editor/response/SectionMagnitude.h"

#include <cmath>

namespace orvel {
namespace {

// Butterworth-style cut in the variable r = f/fc (low-pass) or fc/f (high-pass):
// 1 / (s^2 + s/q + 1) per second-order section at s = j r, or 1 / (s + 1) for order 1.
// The high-pass s^2 / (s^2 + s/q + 1) at s = j f/fc has the same magnitude at r = fc/f.
double Cut(const SectionShape& s, double r) {
    if (s.order == 1) return 1.0 / std::sqrt(r * r + 1.0);
    double m = 1.0;
    for (int i = 0; i < s.order / 2; ++i) {
        const double a = 1.0 - r * r, b = r / s.q[i];
        m *= 1.0 / std::sqrt(a * a + b * b);
    }
    return m;
}

// (s^2 + s/q + G) / (s^2 + s/q + 1) at s = j u.
double Shelf(double u, double g, double q) {
    const double x = static_cast<float>(u * u);
    const double y = static_cast<float>((u / q) * (u / q));
    return std::sqrt(((g - x) * (g - x) + y) / ((1.0 - x) * (1.0 - x) + y));
}

// (s^2 + s G/q + 1) / (s^2 + s/q + 1) at s = j f/fc.
double Peak(double f, double fc, double g, double q) {
    const double d = q * (f / fc - fc / f);
    const double x = static_cast<float>(d * d);
    return std::sqrt((g * g + x) / (1.0 + x));
}

}  // namespace

double SectionMagnitude(const SectionShape& s, float hz) {
    const double f = hz;
    switch (s.kind) {
    case ShapeKind::HighPass: return Cut(s, s.fc / f);
    case ShapeKind::LowPass: return Cut(s, f / s.fc);
    case ShapeKind::LowShelf: return Shelf(f / s.fc, s.g, s.q[0]);
    case ShapeKind::HighShelf: return Shelf(s.fc / f, s.g, s.q[0]);
    case ShapeKind::Peak: return Peak(f, s.fc, s.g, s.q[0]);
    case ShapeKind::Flat: break;
    }
    return 1.0;
}

}  // namespace orvel
