// Labels: size from the font's metrics, background, repainting on a new caption.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/Form.h"
#include "platform/gui/Label.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

// Liberation Sans (Arial's metrics) in font units of a 2048-unit em: ascent 1854,
// descent 434, every digit advances 1139, the point 569, the hyphen-minus 682.
constexpr double Em = 2048, Ascent = 1854, Descent = 434, Digit = 1139, Point = 569, Hyphen = 682;

Font Arial(int height) { return {"Arial", height, clInfoBk, false}; }

}  // namespace

TEST(Label, AutoSizeTakesTheTextWidthAndLineHeightOfTheFont) {
    const struct {
        const char* caption;
        int height;
        double units;  // advance of the caption in font units
    } cases[] = {
        {"0.000", 11, 4 * Digit + Point},
        {"-20.0", 11, Hyphen + 3 * Digit + Point},
        {"20000", 11, 5 * Digit},
        {"  -oo | -oo", 9, 0},  // checked against its parts below
    };
    for (const auto& c : cases) {
        Form form(645, 478);
        Label& label = form.Add<Label>();
        label.SetBounds(104, 277, 32, 14);
        label.SetFont(Arial(c.height));
        label.SetCaption(c.caption);
        const double lineHeight = std::lround(Ascent * c.height / Em) + std::lround(Descent * c.height / Em);
        EXPECT_EQ(label.Height(), lineHeight) << c.caption;
        if (c.units > 0) {
            EXPECT_NEAR(label.Width(), c.units * c.height / Em, 0.5) << c.caption;
        }
        EXPECT_EQ(label.Left(), 104);
        EXPECT_EQ(label.Top(), 277);
    }
    // A longer caption is wider, and the label shrinks back with a shorter one.
    Label wide;
    wide.SetFont(Arial(9));
    wide.SetCaption("  -oo | -oo");
    const int w = wide.Width();
    wide.SetCaption("  -oo");
    EXPECT_LT(wide.Width(), w);
    EXPECT_GT(wide.Width(), 0);
}

TEST(Label, PaintsTextOnItsBackgroundAndRepaintsTheOldAreaWhenItShrinks) {
    Form form(200, 40);
    form.Color = clBlack;
    Label& label = form.Add<Label>();
    label.SetFont(Arial(11));
    label.SetColor(Rgb(17, 17, 17));
    label.SetBounds(10, 10, 32, 14);
    label.SetCaption("-20.0 dB wide");
    form.Paint();
    const Rect wide = label.BoundsRect();
    // Text pixels are drawn in the font colour, anti-aliased against the background.
    EXPECT_GT(guitest::CountNot(form.Canvas(), wide, Rgb(17, 17, 17)), 20);
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {0, 0, 200, 10}, clBlack), 0);
    label.SetCaption("1");
    form.Paint();
    const Rect narrow = label.BoundsRect();
    EXPECT_LT(narrow.Right, wide.Right);
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {narrow.Right, wide.Top, wide.Right, wide.Bottom}, clBlack),
              0);
}

TEST(Label, WithoutAutoSizeKeepsItsBoundsAndCutsTheText) {
    Form form(100, 40);
    form.Color = clBlack;
    Label& label = form.Add<Label>();
    label.SetAutoSize(false);
    label.SetBounds(10, 10, 12, 14);
    label.SetFont(Arial(11));
    label.SetCaption("12345678");
    form.Paint();
    EXPECT_EQ(label.Width(), 12);
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {22, 0, 100, 40}, clBlack), 0);
}

TEST(Text, BoldIsWiderAndBadTextOrSizesAreHarmless) {
    Font regular = Arial(11), bold = Arial(11);
    bold.Bold = true;
    // Arial Bold advances r and m by 797 and 1821 units, the regular face by 682 and 1706.
    EXPECT_EQ(TextWidth("rrmm", bold), std::lround(2 * (797 + 1821) * 11 / Em));
    EXPECT_EQ(TextWidth("rrmm", regular), std::lround(2 * (682 + 1706) * 11 / Em));
    EXPECT_EQ(TextWidth("", regular), 0);
    // Broken UTF-8 is drawn as question marks; a valid two-byte character as itself.
    EXPECT_EQ(TextWidth("\xff\xfe", regular), TextWidth("??", regular));
    EXPECT_EQ(TextWidth("\xc3", regular), TextWidth("?", regular));
    EXPECT_GT(TextWidth("\xc2\xb0", regular), 0);
    for (int height : {0, -7, 1, 100000}) {
        Form form(64, 64);
        Label& label = form.Add<Label>();
        label.SetFont(Arial(height));
        label.SetCaption("Wg\xe2\x80");
        form.Paint();
        EXPECT_GT(label.Height(), 0) << height;
    }
}
