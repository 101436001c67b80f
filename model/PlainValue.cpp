/*
 * Converts between normalised values and plain ones: channel parameters in physical units, shared
 * parameters as step numbers. NormalisedFromPlain inverts PlainValue, limiting and rounding plain
 * input to a valid value first.
 */
#include "model/PlainValue.h"

#include "model/DesignRules.h"
#include "model/ParamInfo.h"

namespace orvel {
namespace {

// Only shared parameters have steps; channel parameters and None give 0.
int StepsOf(ParamSlot slot) {
    return slot.kind == ParamSlot::Shared ? StepCount(SharedParams[slot.param].kind) : 0;
}

}  // namespace

PlainRange PlainRangeOf(ParamSlot slot) {
    if (slot.kind == ParamSlot::Channel) return {ParamMin[slot.param], ParamMax[slot.param], false};
    const int steps = StepsOf(slot);
    // A switch gives 0..1, a slope 0..4, a type 0..3; reserved parameters and None give 0..0,
    // marked stepped.
    return {0.0f, steps > 0 ? static_cast<float>(steps - 1) : 0.0f, true};
}

float PlainValue(ParamSlot slot, float v) {
    if (slot.kind == ParamSlot::Channel) return static_cast<float>(ChannelValue(slot.param, v));
    if (slot.kind != ParamSlot::Shared) return 0.0f;
    const SharedKind kind = SharedParams[slot.param].kind;
    if (kind == SharedKind::Switch) return SwitchOn(v) ? 1.0f : 0.0f;
    if (kind == SharedKind::Reserved) return 0.0f;
    // For example, LowSlope at 0.625 gives step 2, "12dB/Oct".
    return static_cast<float>(StepOf(v, StepCount(kind)));
}

float NormalisedFromPlain(ParamSlot slot, float x) {
    if (slot.kind == ParamSlot::Channel) return static_cast<float>(NormalisedValue(slot.param, x));
    if (slot.kind != ParamSlot::Shared) return 0.0f;
    const SharedKind kind = SharedParams[slot.param].kind;
    // x == x is false only for NaN.
    const bool nan = !(x == x);
    if (kind == SharedKind::Switch) return !nan && x > 0.5f ? 1.0f : 0.0f;
    const int steps = StepCount(kind);
    if (nan || steps == 0) return 0.0f;
    // Limits x to the steps, then rounds ties to even: a slope at 2.5 becomes step 2, normalised
    // 0.5.
    const double limited = x < 0.0f ? 0.0 : x > steps - 1 ? steps - 1 : static_cast<double>(x);
    return StepValue(RoundEven(limited), steps);
}

}  // namespace orvel
