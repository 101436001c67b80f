/*
 * Turns a channel parameter's normalised value into its physical value and the host's short text.
 * FormatFixed rounds on the digit string itself rather than through printf, so ties go away from
 * zero and the result is cut to a fixed width. ChannelText and FormatFive are thin wrappers over
 * it.
 */
#include "model/ParamDisplay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/ParamInfo.h"

namespace orvel {
namespace {

// The band whose quality is channel parameter k; -1 for every other parameter.
int BandOfQuality(int k) {
    // Linear search over the five band qualities, Q1 to Q5.
    for (int b = 0; b < NumBands; ++b)
        if (BandQ(b) == k) return b;
    return -1;
}

}  // namespace

float PhysicalValue(int k, float r, bool shelf) {
    if (k < 0 || k >= ChannelBlockSize) return 0.0f;
    const int band = BandOfQuality(k);
    // The shelf-slope mapping applies only when asked for and the band can be a shelf. Otherwise
    // the normal channel mapping is used.
    if (shelf && band >= 0 && CanBeShelf(band)) return static_cast<float>(ShelfSlope(r));
    return static_cast<float>(ChannelValue(k, r));
}

bool ShowsShelfSlope(int k, float lowShelv, float highShelv) {
    const int band = BandOfQuality(k);
    return band >= 0 && ShapeOfBand(band, SwitchOn(lowShelv), SwitchOn(highShelv)) != BandShape::Peak;
}

void ChannelText(int k, float r, bool shelf, char* text, int size) {
    char five[6];
    FormatFive(PhysicalValue(k, r, shelf), five);
    // The unit is added only for k in range; snprintf cuts the text to `size` bytes, the zero
    // included.
    std::snprintf(text, static_cast<size_t>(size), "%s%s", five,
                  k >= 0 && k < ChannelBlockSize ? ChannelParams[k].unit : "");
}

void FormatFixed(float x, int significant, int decimals, int maxChars, char* text) {
    // Exact decimal expansion of |x|, then rounding half away from zero at the
    // last kept decimal or the last kept significant digit, whichever comes first.
    char buf[80];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(x)), std::chars_format::fixed, 40);
    const char* point = static_cast<const char*>(std::memchr(buf, '.', static_cast<size_t>(res.ptr - buf)));
    // Number of digits before the point, at least one, since |x| < 1 prints as "0.".
    const int intDigits = static_cast<int>(point - buf);
    char digits[80];
    int n = 0;
    for (const char* p = buf; p < res.ptr; ++p)
        if (*p != '.') digits[n++] = *p;
    // Index of the first non-zero digit; it equals n when every digit is zero.
    int firstSig = 0;
    while (firstSig < n && digits[firstSig] == '0') ++firstSig;
    int keep = intDigits + decimals;
    // Keeps fewer digits when the significant-digit limit comes first, but never fewer than the
    // whole integer part. Example: 1234.5678 gives keep = 5, so it rounds to 1234.6000.
    if (firstSig < n && firstSig + significant < keep)
        keep = firstSig + significant > intDigits ? firstSig + significant : intDigits;
    // The magnitude is rounded, so ties go away from zero for either sign.
    bool carry = keep < n && digits[keep] >= '5';
    for (int i = keep; i < n; ++i) digits[i] = '0';
    // A carry that runs past the first digit becomes a leading '1': 999.9996 gives "1000.000",
    // then "1000." after the cut.
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    char out[96];
    int o = 0;
    bool zero = true;
    // The sign is dropped when every digit shown is zero.
    for (int i = 0; i < intDigits + decimals; ++i) zero = zero && digits[i] == '0';
    zero = zero && !carry;  // -0.9999 rounds up to -1, not to zero
    if (x < 0.0f && !zero) out[o++] = '-';
    if (carry) out[o++] = '1';
    for (int i = 0; i < intDigits; ++i) out[o++] = digits[i];
    out[o++] = '.';
    for (int i = intDigits; i < intDigits + decimals; ++i) out[o++] = digits[i];
    // The cut comes after rounding: 12.34567 rounds to "12.346" and is then cut to "12.34". The
    // text must hold maxChars + 1 bytes.
    const int len = o < maxChars ? o : maxChars;
    std::memcpy(text, out, static_cast<size_t>(len));
    text[len] = 0;
}

// `text` needs room for six bytes.
void FormatFive(float x, char* text) { FormatFixed(x, 5, 3, 5, text); }

}  // namespace orvel
