// The texts of the peak holds shown above the meters.
#pragma once

namespace orvel {

// Room for a hold text: five characters and a zero.
constexpr int HoldTextSize = 6;

// Text of the first (left or only) hold in dB: "  -oo" below -99, "  99+"
// above 99, otherwise the number with two significant digits and two
// decimals in five characters, a non-negative one led by a blank.
void FirstHoldText(float holdDb, char* text);

// Text of the second (right) hold: "-oo", "99+", or the number without a leading blank.
void SecondHoldText(float holdDb, char* text);

}  // namespace orvel
