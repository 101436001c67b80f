// A value typed for one of the knobs (a channel parameter), as the editor's
// value box takes it: read with ReadTypedValue, in the parameter's unit or with
// an SI prefix ("3k", "3 kHz", "-4.5 dB", "2.5"), and found as the normalised
// value whose shown physical value comes nearest. A text that is no value of
// the knob gets a short reason that says what would work.
#pragma once

#include <string>
#include <string_view>

namespace orvel {

struct TypedKnobValue {
    float value = 0;      // normalised, when problem is empty
    std::string problem;  // why the text is no value of the knob, fit for a small field
};

// Channel parameter k (0..ChannelBlockSize-1) as its value box shows it; `shelf`
// as for PhysicalValue (a band's quality read as a shelf's slope).
TypedKnobValue ReadKnobValue(int k, std::string_view text, bool shelf);

}  // namespace orvel
