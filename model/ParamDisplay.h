// Physical values of the parameters and their texts, as shown to the host and
// in the editor's value boxes.
#pragma once

namespace orvel {

// Physical value of channel-block parameter k at normalised value r, rounded to
// float; 0 for k out of range. `shelf` selects the shelf-slope mapping for the
// quality of a band that can be a shelf (Q1 and Q5).
float PhysicalValue(int k, float r, bool shelf);

// A band's quality shows a shelf's slope value while the band is a shelf.
bool ShowsShelfSlope(int k, float lowShelv, float highShelv);

// The host's text of channel parameter k: five characters of its physical
// value and its unit, cut to `size` bytes with the zero.
void ChannelText(int k, float r, bool shelf, char* text, int size);

// The fixed-point text of x with `decimals` decimals, rounded half away from zero
// at the last decimal or at `significant` significant digits, whichever comes
// first, cut to its first `maxChars` characters (at most 40). `text` receives
// those characters and a zero.
void FormatFixed(float x, int significant, int decimals, int maxChars, char* text);

// The fixed-point text of x (three decimals, at most five significant digits),
// cut to its first five characters. `text` receives at most 5 characters and a zero.
void FormatFive(float x, char* text);

}  // namespace orvel
