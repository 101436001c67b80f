// The five-character number text shared by the host display and the value boxes.
#include <gtest/gtest.h>

#include "model/ParamDisplay.h"

namespace {

// Five characters include any minus sign, so -1.0625 keeps only two decimals as "-1.06". A
// rounding carry widens the integer part, so 9.99951 becomes "10.00" and -9.99996 becomes "-10.0".
TEST(FormatFive, RoundsAtThirdDecimalOrFifthSignificantDigit) {
    const struct {
        float x;
        const char* text;
    } cases[] = {
        {0.0f, "0.000"},     {-20.0f, "-20.0"},     {20.0f, "20.00"},     {-5.5f, "-5.50"},
        {12.5f, "12.50"},    {141.42136f, "141.4"}, {1000.0f, "1000."},   {4472.136f, "4472."},
        {20000.0f, "20000"}, {6.8617f, "6.862"},    {0.51647f, "0.516"},  {0.71f, "0.710"},
        {1.0625f, "1.063"},  {-1.0625f, "-1.06"},   {9.99951f, "10.00"},  {99999.0f, "99999"},
        {0.0004f, "0.000"},  {-0.0004f, "0.000"},   {-9.99996f, "-10.0"},
    };
    for (const auto& c : cases) {
        // Five characters plus the terminating null that EXPECT_STREQ reads up to.
        char text[6];
        orvel::FormatFive(c.x, text);
        EXPECT_STREQ(text, c.text) << c.x;
    }
}

}  // namespace
