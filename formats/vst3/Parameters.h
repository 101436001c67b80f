// The effect's parameters as a VST 3 host sees them: their info, their texts
// for any value and the values that typed texts stand for. Everything comes
// from model/; the texts are those a VST 2 host shows.
#pragma once

#include <string_view>

#include "effect/Effect.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace orvel::vst3 {

// The info of effect parameter `index` (0 .. P-1): its name as title, its unit,
// its steps (a switch is a toggle, slopes and the EQ type lists), the factory
// default; reserved parameters are hidden and read-only.
template <class B>
void EffectParamInfo(int index, Steinberg::Vst::ParameterInfo& info);

// The text of effect parameter `index` at normalised value v, as VST 2 shows it;
// switches show "on" or "off", reserved parameters nothing. A band's quality
// shows the shelf's slope while the effect's switch makes the band a shelf.
template <class B>
void EffectParamText(const Effect<B>& effect, int index, double v, char* text, int size);

// The normalised value that `text` stands for, read as orvel-host reads a
// --set value: a number with the parameter's unit (SI prefixes allowed; a bare
// number only where the parameter shows none), a step's name or its index over
// 0..1, "on" or "off" for a switch. False for anything else, a value outside
// the parameter's range included.
template <class B>
bool EffectParamValue(const Effect<B>& effect, int index, std::string_view text, double& v);

// Text comparison as orvel-host does it: letter case and blanks aside.
bool SameText(std::string_view a, std::string_view b);

}  // namespace orvel::vst3
