// A parameter's plain value, as a port of a plug-in format with physical
// controls carries it: a channel parameter's physical value in its unit, a
// slope's or the EQ type's step number, 0 or 1 for a switch. The normalised
// value (0..1) stays what the engine reads; these map between the two.
#pragma once

#include "model/ParamLayout.h"

namespace orvel {

// The range of a parameter's plain values.
struct PlainRange {
    float min, max;
    bool stepped;  // whole numbers only: steps and switches
};

// Reserved parameters have no plain value (range 0..0, plain and normalised 0).
PlainRange PlainRangeOf(ParamSlot slot);

// The plain value of normalised value v, rounded to float: the physical value
// shown for v, the step it selects, 1 for a switch that is on.
float PlainValue(ParamSlot slot, float v);

// The normalised value that a plain value x stands for. x is limited to the
// range; a stepped value is rounded to the nearest step (ties to even); NaN
// is the range's low end, as for a normalised NaN.
float NormalisedFromPlain(ParamSlot slot, float x);

}  // namespace orvel
