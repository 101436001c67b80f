/*
 * Turns text typed into a knob's value box into that knob's normalised value. ReadTypedValue
 * splits the text into a number and a unit, UnitFactor scales the number into the parameter's own
 * unit, and the result is checked against the physical values at normalised 0 and 1. Nearest then
 * finds the closest normalised value by bisection over PhysicalValue. Every failure returns a
 * short reason, most of them quoting the knob's range so the user sees what would work.
 */
#include "model/TypedKnobValue.h"

#include <cmath>
#include <cstdio>

#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"
#include "model/TypedValue.h"

namespace orvel {
namespace {

std::string Unit(int k) {
    // Leading blanks of the stored unit are dropped because WithUnit puts in its own single blank
    // before the unit.
    std::string unit = ChannelParams[k].unit;
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    return unit;
}

std::string Number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

std::string WithUnit(double x, const std::string& unit) {
    return unit.empty() ? Number(x) : Number(x) + " " + unit;
}

// The normalised value whose physical value lies nearest x; PhysicalValue grows with r.
float Nearest(int k, double x, bool shelf) {
    double lo = 0.0, hi = 1.0;
    // Each step halves [lo, hi], moving lo up past values whose physical value is below x.
    // Sixty-four halvings go beyond a double's precision, and the loop also stops once lo and hi
    // meet.
    for (int i = 0; i < 64 && lo < hi; ++i) {
        const double mid = (lo + hi) / 2;
        if (PhysicalValue(k, static_cast<float>(mid), shelf) < x)
            lo = mid;
        else
            hi = mid;
    }
    // Both ends are rounded to float, the type handed back. The end whose physical value lies
    // closer to x wins, and a tie goes to `above`.
    const auto below = static_cast<float>(lo), above = static_cast<float>(hi);
    return std::fabs(PhysicalValue(k, below, shelf) - x) < std::fabs(PhysicalValue(k, above, shelf) - x)
               ? below
               : above;
}

}  // namespace

TypedKnobValue ReadKnobValue(int k, std::string_view text, bool shelf) {
    if (k < 0 || k >= ChannelBlockSize) return {0, "no such knob"};
    const std::string unit = Unit(k);
    const double min = PhysicalValue(k, 0.0f, shelf), max = PhysicalValue(k, 1.0f, shelf);
    const std::string range = WithUnit(min, unit) + " .. " + WithUnit(max, unit);
    TypedValue typed;
    switch (ReadTypedValue(text, typed)) {
    case TypedValueRead::Ok: break;
    case TypedValueRead::DecimalComma: return {0, "write a point, not a comma"};
    case TypedValueRead::NoNumber: return {0, "not a number: " + range};
    }
    // A bare number is taken in the knob's own unit. "3k" for a unit of Hz gives the factor 1000,
    // so x is 3000.
    const double factor = typed.unit.empty() ? 1.0 : UnitFactor(typed.unit, unit);
    if (factor == 0.0) return {0, unit.empty() ? "no unit here: " + range : "the unit is " + unit};
    const double x = typed.number * factor;
    // Within a float's rounding of the ends, which are shown rounded to float.
    const double slack = 1e-6 * std::fabs(max - min);
    // The slack is about 0.02 for a 20..20000 range, so a typed 20000.01 is accepted and Nearest
    // maps it to the top end.
    if (x < min - slack || x > max + slack) return {0, "outside " + range};
    return {Nearest(k, x, shelf), {}};
}

}  // namespace orvel
