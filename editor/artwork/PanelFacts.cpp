// orvel-panel-facts FILE: writes what the artwork scripts draw from the C++ side
// as JSON: where every control lies on the panel per build (editor/PanelLayout.h),
// the knob pointer's travel (the dial control) and, per knob, its parameter's
// name, range, mapping and unit (model/ParamInfo.h). layout.py reads it, so the
// panel's geometry and the knob scales have one source each.
#include <charconv>
#include <cstdio>
#include <string>

#include "editor/PanelLayout.h"
#include "model/BuildSettings.h"
#include "model/ParamInfo.h"
#include "platform/gui/Dial.h"

namespace {

using namespace orvel;

std::string Num(double v) {
    char text[32];
    // Fixed notation keeps the JSON numbers free of exponents. With no precision, to_chars gives
    // the shortest text that reads back exactly: 645 is written "645", and 2.5 is written "2.5".
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

std::string Str(const char* s) { return std::string("\"") + s + "\""; }

template <class... T>
std::string List(T... v) {
    std::string out = "[";
    ((out += (out.size() > 1 ? ", " : "") + Num(v)), ...);
    return out + "]";
}

template <class Array>
std::string ListOf(const Array& a) {
    std::string out = "[";
    // The same joining for a range of any length; an empty range gives "[]".
    for (auto v : a) out += (out.size() > 1 ? ", " : "") + Num(v);
    return out + "]";
}

// What differs between the builds.
template <class B>
std::string BuildFacts() {
    std::string eqTops = "[";
    // One top per EQ type step, as this build places them.
    for (int k = 0; k < TypeSteps; ++k) eqTops += (k ? ", " : "") + Num(panel::EQTypeTop<B>(k));
    eqTops += "]";
    std::string meters = "[" + List(panel::MeterL.Left, panel::MeterLWidth<B>());
    // The right meter appears only in two-channel builds. The left meter's width comes from the
    // build; the right one uses the shared MeterWidth.
    if constexpr (B::NumChannels == 2) meters += ", " + List(panel::MeterR.Left, panel::MeterWidth);
    meters += "]";
    return "{\"eq_type_tops\": " + eqTops + ", \"compare_top\": " + Num(panel::CompareRowTop<B>()) +
           ", \"meters\": " + meters + "}";
}

std::string Knobs() {
    std::string out = "[";
    for (int t = 0; t < ChannelBlockSize; ++t) {
        const ChannelParamInfo& p = ChannelParams[t];
        std::string unit = p.unit;
        // A single leading space is dropped from the unit before it is written.
        if (!unit.empty() && unit[0] == ' ') unit.erase(0, 1);
        // Each knob object starts on its own indented line, and only the first has no comma before
        // it.
        out += std::string(t ? ",\n    " : "\n    ") + "{\"left\": " + Num(panel::Knob[t].Left) +
               ", \"top\": " + Num(panel::Knob[t].Top) + ", \"name\": " + Str(p.name) +
               ", \"min\": " + Num(p.min) + ", \"max\": " + Num(p.max) +
               ", \"scale\": " + Str(p.scale == orvel::Scale::Linear ? "linear" : "exponential") +
               ", \"unit\": " + Str(unit.c_str()) + "}";
    }
    return out + "]";
}

std::string Facts() {
    using namespace panel;
    // A default-constructed dial supplies the pointer radius, start angle and travel, so the JSON
    // follows the dial control's own defaults.
    const gui::Dial dial;
    std::string switches = "[";
    for (const Point& s : Switch) switches += (switches.size() > 1 ? ", " : "") + List(s.Left, s.Top);
    switches += "]";
    // The JSON is assembled by hand. The per-build parts sit under the fixed keys dual, stereo and
    // mono, each produced by BuildFacts for that build.
    return "{\n  \"width\": " + Num(Width) + ", \"height\": " + Num(Height) +
           ",\n  \"knob_size\": " + Num(KnobSize) + ", \"pointer_radius\": " + Num(dial.PointerRadius) +
           ", \"start_angle\": " + Num(dial.StartAngle) + ", \"travel\": " + Num(dial.AngleRange) +
           ",\n  \"knobs\": " + Knobs() + ",\n  \"value_box\": " +
           List(ValueBoxOffset.Left, ValueBoxOffset.Top, ValueBoxWidth, ValueBoxHeight) +
           ",\n  \"lamp\": " + List(LampWidth, LampHeight) + ", \"switch\": " + List(SwitchSize, SwitchSize) +
           ",\n  \"low_slope_left\": " + Num(LowSlopeLeft) + ", \"high_slope_left\": " + Num(HighSlopeLeft) +
           ", \"slope_tops\": " + ListOf(SlopeTops) + ",\n  \"parameter_left\": " + Num(ParameterLeft) +
           ", \"parameter_tops\": " + ListOf(ParameterTops) + ", \"eq_type_left\": " + Num(EQTypeLeft) +
           ",\n  \"switches\": " + switches + ", \"reset\": " + List(Reset.Left, Reset.Top) +
           ",\n  \"compare_lefts\": " + List(ABcompareLeft, AisBLeft, RecallLeft) +
           ",\n  \"logo\": " + List(Logo.Left, Logo.Top, LogoWidth, LogoHeight) +
           ", \"manual\": " + List(UsersManual.Left, UsersManual.Top, IconSize, IconSize) +
           ", \"about\": " + List(About.Left, About.Top, IconSize, IconSize) +
           ",\n  \"chart\": " + List(Chart.Left, Chart.Top, ChartWidth, ChartHeight) +
           ",\n  \"meter_top\": " + Num(MeterL.Top) + ", \"meter_height\": " + Num(MeterHeight) +
           ",\n  \"builds\": {\n    \"dual\": " + BuildFacts<DualBuild>() +
           ",\n    \"stereo\": " + BuildFacts<StereoBuild>() + ",\n    \"mono\": " + BuildFacts<MonoBuild>() +
           "\n  }\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvel-panel-facts FILE\n");
        // The exit status is 2 for wrong usage, 1 for a failed write or rename, and 0 on success.
        return 2;
    }
    const std::string text = Facts();
    // Written whole to a temporary file, then renamed over the target.
    const std::string temporary = std::string(argv[1]) + ".part";
    // Binary mode keeps the text byte-exact, with no newline translation.
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    // fclose is checked as well, since buffered data reaches the file only when it is flushed.
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "orvel-panel-facts: cannot write %s\n", temporary.c_str());
        return 1;
    }
    // Windows renames onto no existing file.
    if (std::rename(temporary.c_str(), argv[1]) != 0 &&
        (std::remove(argv[1]) != 0 || std::rename(temporary.c_str(), argv[1]) != 0)) {
        std::fprintf(stderr, "orvel-panel-facts: cannot rename %s to %s\n", temporary.c_str(), argv[1]);
        return 1;
    }
    return 0;
}
