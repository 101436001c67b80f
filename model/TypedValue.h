// Reading a value as a person types it: "+4.5dB", "3k", "3 kHz", "250Hz",
// "-12", "24 dB/Oct". One reader for every place that takes typed values (the
// command-line host, the editor's value boxes); it knows no parameter, only
// numbers, SI prefixes and units.
#pragma once

#include <string>
#include <string_view>

namespace orvel {

struct TypedValue {
    double number = 0;  // as written, before any prefix
    std::string unit;   // what follows the number, blanks at either end removed
};

enum class TypedValueRead {
    Ok,
    NoNumber,      // no plain decimal number at the start ("inf", "nan", "0x10" neither)
    DecimalComma,  // "4,5dB": a comma between digits where a point is meant
};

// Reads blanks, an optional sign, digits with at most one decimal point, an
// optional exponent ("1.5e3"), then the unit text.
TypedValueRead ReadTypedValue(std::string_view text, TypedValue& value);

// The factor that turns a number written with `written` (a unit as read above)
// into `unit`: 1 when they are the same unit (letter case and blanks aside),
// the SI prefix's factor when `written` is a prefix (p n u µ m k K M G) followed
// by `unit`, or by nothing at all ("3k" in any unit is 3000); 0 when `written`
// is another unit.
double UnitFactor(std::string_view written, std::string_view unit);

}  // namespace orvel
