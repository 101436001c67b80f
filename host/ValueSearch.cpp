#include "ValueSearch.h"

#include <cmath>
#include <set>
#include <vector>

#include "Failure.h"
#include "TextMatch.h"

namespace vst2host {
namespace {

constexpr int kGrid = 1000;  // points sampled over 0..1 before refining

struct Sample {
    float r;
    std::string text;
    bool numeric;
    double number;
    std::string unit;  // folded
};

Sample Probe(const ShownAt& shown, float r) {
    Sample s{r, shown(r), false, 0.0, {}};
    std::string rest;
    s.numeric = SplitNumber(s.text, s.number, rest);
    s.unit = Folded(rest);
    return s;
}

float Grid(int i) { return static_cast<float>(i) / kGrid; }

// Edge of the stretch around `inside` (which shows `text`) towards `outside`
// (which does not), to float resolution.
float Edge(const ShownAt& shown, const std::string& text, float inside, float outside) {
    while (true) {
        const float mid = inside + (outside - inside) / 2.0f;
        if (mid == inside || mid == outside) return inside;
        if (shown(mid) == text) {
            inside = mid;
        } else {
            outside = mid;
        }
    }
}

// The answer for the stretch of values that show the same text as r.
float Settle(const ShownAt& shown, float r) {
    const std::string text = shown(r);
    float lo = r, hi = r;
    const float step = 1.0f / kGrid;
    for (float a = r;;) {
        if (a <= 0.0f) return 0.0f;
        const float b = std::max(0.0f, a - step);
        if (shown(b) != text) {
            lo = Edge(shown, text, a, b);
            break;
        }
        a = b;
    }
    for (float a = r;;) {
        if (a >= 1.0f) return 1.0f;
        const float b = std::min(1.0f, a + step);
        if (shown(b) != text) {
            hi = Edge(shown, text, a, b);
            break;
        }
        a = b;
    }
    return lo + (hi - lo) / 2.0f;
}

// Between two samples on either side of `target`, the value whose number comes closest.
Sample Bisect(const ShownAt& shown, Sample lo, Sample hi, double target, const std::string& unit) {
    const bool loBelow = lo.number < target;
    while (true) {
        const float mid = lo.r + (hi.r - lo.r) / 2.0f;
        if (mid == lo.r || mid == hi.r) break;
        Sample m = Probe(shown, mid);
        if (!m.numeric || m.unit != unit) break;
        if (m.number == target) return m;
        if ((m.number < target) == loBelow) {
            lo = m;
        } else {
            hi = m;
        }
    }
    return std::fabs(lo.number - target) <= std::fabs(hi.number - target) ? lo : hi;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void Fail(const std::string& name, const std::string& value, const std::string& why) {
    throw Failure(ExitSetting, name + "=" + value + ": " + why);
}

// What the parameter shows, for messages: its texts when few, else the two ends.
std::string Range(const std::vector<Sample>& samples) {
    std::vector<std::string> distinct;
    for (const Sample& s : samples)
        if (distinct.empty() || distinct.back() != s.text) distinct.push_back(s.text);
    if (distinct.size() <= 24) {
        std::string out;
        for (const std::string& t : distinct) out += (out.empty() ? "" : ", ") + Quoted(t);
        return out;
    }
    return Quoted(samples.front().text) + " .. " + Quoted(samples.back().text);
}

}  // namespace

float FindNormalised(const std::string& name, const std::string& value, const ShownAt& shown) {
    double number = 0.0;
    std::string unit;
    const bool numeric = SplitNumber(value, number, unit);
    if (numeric && unit.empty()) {
        if (number < 0.0 || number > 1.0)
            Fail(name, value, "a number without a unit is a normalised value and must lie in 0..1");
        return static_cast<float>(number);
    }
    if (Trimmed(value).empty()) Fail(name, value, "no value given");

    std::vector<Sample> samples;
    for (int i = 0; i <= kGrid; ++i) samples.push_back(Probe(shown, Grid(i)));

    // A text shown exactly as written (case and spaces aside).
    const std::string folded = Folded(value);
    for (const Sample& s : samples)
        if (Folded(s.text) == folded) return Settle(shown, s.r);

    if (!numeric) Fail(name, value, "not among the values " + name + " shows (" + Range(samples) + ")");

    const std::string wanted = Folded(unit);
    std::set<std::string> units;
    bool found = false;
    Sample best{};
    auto consider = [&](const Sample& s) {
        if (!found || std::fabs(s.number - number) < std::fabs(best.number - number)) best = s;
        found = true;
    };
    for (int i = 0; i <= kGrid; ++i) {
        const Sample& s = samples[i];
        if (!s.numeric) continue;
        units.insert(s.unit);
        if (s.unit != wanted) continue;
        if (s.number == number) consider(s);
        if (i == kGrid) continue;
        const Sample& next = samples[i + 1];
        if (next.numeric && next.unit == wanted && (s.number < number) != (next.number < number) &&
            next.number != number)
            consider(Bisect(shown, s, next, number, wanted));
    }
    if (!found) {
        if (units.count(wanted) == 0)
            Fail(name, value, "the unit does not match: " + name + " shows " + Range(samples));
        Fail(name, value, "outside the range of " + name + " (" + Range(samples) + ")");
    }
    return Settle(shown, best.r);
}

}  // namespace vst2host
