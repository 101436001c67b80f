#include "host/ValueSearch.h"

#include <cctype>
#include <cmath>
#include <set>
#include <vector>

#include "host/Failure.h"
#include "host/TextMatch.h"
#include "model/TypedValue.h"

namespace vst2host {
namespace {

constexpr int kGrid = 1000;  // points sampled over 0..1 before refining

struct Sample {
    float r;
    std::string text;
    bool numeric;
    double number;
    std::string unit;      // folded
    std::string unitText;  // as shown
};

Sample Probe(const ShownAt& shown, float r) {
    Sample s{r, shown(r), false, 0.0, {}, {}};
    s.numeric = SplitNumber(s.text, s.number, s.unitText);
    s.unit = Folded(s.unitText);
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

// An explicit normalised value: "norm:0.25".
constexpr char kNormalisedPrefix[] = "norm:";

// Parameters that show at most this many texts over 0..1 are stepped: a value
// must be one of the steps.
constexpr size_t kFewSteps = 24;

size_t DistinctTexts(const std::vector<Sample>& samples) {
    std::set<std::string> texts;
    for (const Sample& s : samples) texts.insert(s.text);
    return texts.size();
}

// The texts in the order they first appear over 0..1, each with its first value.
std::vector<const Sample*> StepSamples(const std::vector<Sample>& samples) {
    std::vector<const Sample*> steps;
    std::set<std::string> seen;
    for (const Sample& s : samples)
        if (seen.insert(s.text).second) steps.push_back(&s);
    return steps;
}

// Whether `text` ends in the whole number n after something else ("Type1").
bool EndsInNumber(const std::string& text, size_t n) {
    size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
    if (digits == 0 || digits == text.size() || text.size() - digits > 9) return false;
    return std::stoul(text.substr(digits)) == n;
}

std::string StepList(const std::vector<const Sample*>& steps) {
    std::string out;
    for (size_t i = 0; i < steps.size(); ++i)
        out += (i == 0 ? "" : ", ") + std::to_string(i) + " " + Quoted(steps[i]->text);
    return out;
}

std::vector<Sample> ProbeGrid(const ShownAt& shown) {
    std::vector<Sample> samples;
    for (int i = 0; i <= kGrid; ++i) samples.push_back(Probe(shown, Grid(i)));
    return samples;
}

bool Blank(const std::vector<Sample>& samples) {
    return DistinctTexts(samples) == 1 && samples.front().text.empty();
}

// The text with a point for each comma between digits ("4,5dB" gives "4.5dB").
std::string WithPoints(std::string value) {
    for (size_t i = 1; i + 1 < value.size(); ++i)
        if (value[i] == ',' && std::isdigit(static_cast<unsigned char>(value[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(value[i + 1])))
            value[i] = '.';
    return value;
}

}  // namespace

bool IsStepped(const ShownAt& shown) {
    const std::vector<Sample> samples = ProbeGrid(shown);
    return Blank(samples) || DistinctTexts(samples) <= kFewSteps;
}

std::vector<std::string> StepTexts(const ShownAt& shown) {
    const std::vector<Sample> samples = ProbeGrid(shown);
    std::vector<std::string> texts;
    if (Blank(samples) || DistinctTexts(samples) > kFewSteps) return texts;
    for (const Sample* s : StepSamples(samples)) texts.push_back(s->text);
    return texts;
}

float FindNormalised(const std::string& name, const std::string& value, const ShownAt& shown) {
    const std::string folded = Folded(value);
    if (folded.compare(0, sizeof kNormalisedPrefix - 1, kNormalisedPrefix) == 0) {
        double r = 0.0;
        std::string rest;
        if (!SplitNumber(folded.substr(sizeof kNormalisedPrefix - 1), r, rest) || !rest.empty() || r < 0.0 ||
            r > 1.0)
            Fail(name, value, "a normalised value is written norm:0..1");
        return static_cast<float>(r);
    }
    if (Trimmed(value).empty()) Fail(name, value, "no value given");
    orvel::TypedValue typed;
    const orvel::TypedValueRead read = orvel::ReadTypedValue(value, typed);
    const bool numeric = read == orvel::TypedValueRead::Ok;

    const std::vector<Sample> samples = ProbeGrid(shown);

    // A parameter that shows nothing (a switch, say) is set by on and off.
    if (Blank(samples)) {
        if (folded == "on") return 1.0f;
        if (folded == "off") return 0.0f;
        Fail(name, value, name + " shows no value: set it with on or off, or a normalised value norm:0..1");
    }

    // A text shown exactly as written (case and spaces aside).
    for (const Sample& s : samples)
        if (Folded(s.text) == folded) return Settle(shown, s.r);
    // A decimal comma where the plug-in shows none.
    if (read == orvel::TypedValueRead::DecimalComma)
        Fail(name, value,
             "a decimal comma: write the number with a point (" + name + "=" + WithPoints(value) + ")");

    const bool stepped = DistinctTexts(samples) <= kFewSteps;
    if (!numeric) {
        if (stepped)
            Fail(name, value, "not among the steps of " + name + " (" + StepList(StepSamples(samples)) + ")");
        Fail(name, value, "not among the values " + name + " shows (" + Range(samples) + ")");
    }

    // The unit shown that the written one names, with the prefix's factor ("3kHz"
    // is 3000 in Hz); a unit the same as shown wins.
    std::string wanted, shownUnit;
    double factor = 0.0;
    bool bareShown = false;
    for (const Sample& s : samples) {
        if (!s.numeric) continue;
        bareShown = bareShown || s.unit.empty();
        if (shownUnit.empty()) shownUnit = s.unitText;
        const double f = orvel::UnitFactor(typed.unit, s.unitText);
        if (f != 0.0 && (factor == 0.0 || (f == 1.0 && factor != 1.0))) {
            factor = f;
            wanted = s.unit;
        }
    }
    const double number = typed.number * factor;
    if (stepped) {
        // Stepped: one of the steps in the unit they show, else a step by its
        // index as `info` lists them ("EQType=2").
        for (const Sample& s : samples)
            if (factor != 0.0 && s.numeric && s.unit == wanted && s.number == number)
                return Settle(shown, s.r);
        const std::vector<const Sample*> steps = StepSamples(samples);
        // Steps shown as bare numbers take only those numbers: an index would read as one.
        if (!bareShown && typed.unit.empty() && typed.number == std::floor(typed.number) &&
            typed.number >= 0 && typed.number < static_cast<double>(steps.size())) {
            const auto index = static_cast<size_t>(typed.number);
            // A step named with that number elsewhere ("Type1" when index 1 is
            // "Type3") makes the index a likely mistake: the text is asked for.
            for (size_t i = 0; i < steps.size(); ++i)
                if (i != index && EndsInNumber(steps[i]->text, index))
                    Fail(name, value,
                         "ambiguous: step " + std::to_string(index) + " of " + name + " is " +
                             Quoted(steps[index]->text) + ", and " + Quoted(steps[i]->text) +
                             " is a step too: write the text (" + name + "=" + steps[i]->text + " or " +
                             name + "=" + steps[index]->text + ")");
            return Settle(shown, steps[index]->r);
        }
        Fail(name, value, "not one of the steps of " + name + " (by text or index: " + StepList(steps) + ")");
    }
    if (typed.unit.empty() && !bareShown && !shownUnit.empty())
        Fail(name, value,
             "a number without a unit, but " + name + " shows values in " + shownUnit + " (" + name + "=" +
                 Trimmed(value) + shownUnit + "); a normalised value is written norm:0..1");
    if (factor == 0.0) Fail(name, value, "the unit does not match: " + name + " shows " + Range(samples));

    bool found = false;
    Sample best{};
    auto consider = [&](const Sample& s) {
        if (!found || std::fabs(s.number - number) < std::fabs(best.number - number)) best = s;
        found = true;
    };
    for (int i = 0; i <= kGrid; ++i) {
        const Sample& s = samples[i];
        if (!s.numeric || s.unit != wanted) continue;
        if (s.number == number) consider(s);
        if (i == kGrid) continue;
        const Sample& next = samples[i + 1];
        if (next.numeric && next.unit == wanted && (s.number < number) != (next.number < number) &&
            next.number != number)
            consider(Bisect(shown, s, next, number, wanted));
    }
    if (!found) Fail(name, value, "outside the range of " + name + " (" + Range(samples) + ")");
    return Settle(shown, best.r);
}

}  // namespace vst2host
