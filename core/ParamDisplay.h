// Physical values of the parameters and their texts, as shown to the host and
// in the editor's value boxes.
#pragma once

namespace orvel {

// Physical value of channel-block parameter k at normalised value r, rounded to
// float. `shelf` selects the shelf-slope mapping for Q1 and Q5.
float PhysicalValue(int k, float r, bool shelf);

// The fixed-point text of x with `decimals` decimals, rounded half away from zero
// at the last decimal or at `significant` significant digits, whichever comes
// first, cut to its first `maxChars` characters (at most 40). `text` receives
// those characters and a zero.
void FormatFixed(float x, int significant, int decimals, int maxChars, char* text);

// The fixed-point text of x (three decimals, at most five significant digits),
// cut to its first five characters. `text` receives at most 5 characters and a zero.
void FormatFive(float x, char* text);

// Names of the slope and type steps.
const char* SlopeName(float r);
const char* TypeName(float r);

}  // namespace orvel
