// Reading numbers, units and texts the way plug-ins write them and people type them.
#include <gtest/gtest.h>

#include "host/TextMatch.h"

using namespace vst2host;

namespace {

TEST(TextMatch, SplitsPlainDecimalsFromTheirUnit) {
    struct Case {
        const char* text;
        bool number;
        double value;
        const char* unit;
    };
    const Case cases[] = {
        {"+4.5dB", true, 4.5, "dB"},
        {" -5.50 dB ", true, -5.5, "dB"},
        {"4472. Hz", true, 4472.0, "Hz"},
        {".5", true, 0.5, ""},
        {"24dB/Oct", true, 24.0, "dB/Oct"},
        {"1e3Hz", true, 1000.0, "Hz"},
        {"inf", false, 0, ""},
        {"-inf dB", false, 0, ""},
        {"nan", false, 0, ""},
        {"0x10", false, 0, ""},
        {"Type2", false, 0, ""},
        {"", false, 0, ""},
        {"- 3dB", false, 0, ""},
        {"1e999", false, 0, ""},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        std::string unit;
        ASSERT_EQ(SplitNumber(c.text, value, unit), c.number) << c.text;
        if (!c.number) continue;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
}

TEST(TextMatch, FoldsCaseAndSpaces) {
    EXPECT_EQ(Folded(" 24 dB/Oct "), "24db/oct");
    EXPECT_EQ(Folded("Type2"), Folded("type 2"));
    EXPECT_EQ(Trimmed("\t Bell  "), "Bell");
    // Every kind of apostrophe reads as a plain one.
    for (const char* written : {"Old'n analog", "Old\u00B4n analog", "Old\u2019n analog", "Old`n analog"})
        EXPECT_EQ(Folded(written), "old'nanalog") << written;
}

// Windows-1252 bytes become the characters of that code page; UTF-8 stays as it is.
TEST(TextMatch, ReadsWindows1252WhenNotUtf8) {
    EXPECT_EQ(AsUtf8("Old\xB4n analog"), "Old\u00B4n analog");
    EXPECT_EQ(AsUtf8("\x80 5"), "\u20AC 5");
    EXPECT_EQ(AsUtf8("caf\xE9"), "caf\u00E9");
    EXPECT_EQ(AsUtf8("\x81"), "\uFFFD");
    EXPECT_EQ(AsUtf8("caf\u00E9 \u20AC"), "caf\u00E9 \u20AC");
    EXPECT_EQ(AsUtf8("plain"), "plain");
}

}  // namespace
