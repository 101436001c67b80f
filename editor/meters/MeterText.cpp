#include "editor/meters/MeterText.h"

#include <cstdio>
#include <cstring>

#include "model/ParamDisplay.h"

namespace orvel {
namespace {

constexpr float HoldLimitDb = 99.0f;
constexpr int HoldChars = HoldTextSize - 1;

void HoldNumber(float holdDb, char* text) { FormatFixed(holdDb, 2, 2, HoldChars, text); }

}  // namespace

void FirstHoldText(float holdDb, char* text) {
    if (holdDb > HoldLimitDb) {
        std::strcpy(text, "  99+");
    } else if (holdDb >= -HoldLimitDb) {
        char number[HoldTextSize];
        HoldNumber(holdDb, number);
        // A blank in front of a non-negative number, cut to five characters again.
        std::snprintf(text, HoldTextSize, holdDb >= 0.0f ? " %s" : "%s", number);
    } else {
        std::strcpy(text, "  -oo");  // also NaN, which no level produces
    }
}

void SecondHoldText(float holdDb, char* text) {
    if (holdDb > HoldLimitDb)
        std::strcpy(text, "99+");
    else if (holdDb >= -HoldLimitDb)
        HoldNumber(holdDb, text);
    else
        std::strcpy(text, "-oo");
}

}  // namespace orvel
