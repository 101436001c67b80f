// Pixel buffers, copying with colour key and opacity, PNG round trips.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Png.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

// Each size is negative, zero or too large, and each gives an empty bitmap; Fill and SetPixel on
// it change nothing, and Pixel(0, 0) reads 0.
TEST(Bitmap, AbsurdSizesGiveAnEmptyBitmap) {
    for (auto [w, h] : {std::pair{-1, 5}, {5, 0}, {100000, 2}, {2, 1 << 30}}) {
        Bitmap b(w, h);
        EXPECT_TRUE(b.IsEmpty()) << w << "x" << h;
        b.Fill(clWhite);
        b.SetPixel(0, 0, clWhite);
        EXPECT_EQ(b.Pixel(0, 0), 0u);
    }
}

TEST(Blit, ClipsToTheClipRectangleAndTheTarget) {
    const Bitmap src(10, 10, clWhite);
    const struct {
        int x, y;
        Rect clip;
        Rect expected;  // the area that turns white
    } cases[] = {
        {-5, -5, {0, 0, 20, 20}, {0, 0, 5, 5}},        // hangs over the top-left corner
        {15, 15, {0, 0, 20, 20}, {15, 15, 20, 20}},    // hangs over the bottom-right corner
        {2, 2, {4, 6, 8, 100}, {4, 6, 8, 12}},         // cut by the clip rectangle
        {2, 2, {-50, -50, 500, 500}, {2, 2, 12, 12}},  // clip larger than the target
        {30, 30, {0, 0, 20, 20}, {}},                  // entirely outside
    };
    // The two checks together pin the white area to exactly the expected rectangle. For example,
    // the 10 x 10 source placed at -5,-5 keeps only 0..5 by 0..5, so 25 pixels are white.
    for (const auto& c : cases) {
        Bitmap dst(20, 20, clBlack);
        Blit(dst, c.x, c.y, src, c.clip);
        // An empty expected rectangle means no pixel may change, whatever its Width and Height
        // would give.
        EXPECT_EQ(guitest::CountNot(dst, dst.Bounds(), clBlack),
                  c.expected.IsEmpty() ? 0 : c.expected.Width() * c.expected.Height());
        EXPECT_EQ(guitest::CountNot(dst, c.expected, clWhite), 0);
    }
}

// The first source pixel equals the transparent colour, so the target keeps `under` there at every
// opacity. For example, at 128 the red is (25600 + 127) / 255 = 100, and the blue is (12700 + 127)
// / 255 = 50.
TEST(Blit, SkipsTheTransparentColourAndBlendsByOpacity) {
    Bitmap src(2, 1);
    src.SetPixel(0, 0, Rgb(102, 102, 102));
    src.SetPixel(1, 0, Rgb(200, 100, 0));
    const Color under = Rgb(0, 0, 100);
    const struct {
        int opacity;
        Color second;
    } cases[] = {
        {255, Rgb(200, 100, 0)},
        {0, under},
        // 128/255 of the way from under to the picture, rounded.
        {128, Rgb((200 * 128 + 127) / 255, (100 * 128 + 127) / 255, (100 * 127 + 127) / 255)},
    };
    for (const auto& c : cases) {
        Bitmap dst(2, 1, under);
        Blit(dst, 0, 0, src, dst.Bounds(), {Rgb(102, 102, 102), c.opacity});
        EXPECT_EQ(dst.Pixel(0, 0), under) << c.opacity;
        EXPECT_EQ(dst.Pixel(1, 0), c.second) << c.opacity;
    }
}

TEST(Png, EncodeThenDecodeGivesTheSamePixels) {
    Bitmap b(7, 3, Rgb(1, 2, 3));
    b.SetPixel(6, 2, 0x80FF0000u);
    b.SetPixel(0, 1, Rgb(250, 251, 252));
    const std::vector<std::uint8_t> png = EncodePng(b);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // Decoding must give back the same size and every pixel, including the one written with a raw
    // value.
    const auto decoded = DecodePng(png.data(), png.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, b);
}

// Each failure gives no value, an empty vector or false, never an exception: truncated data, a
// null pointer with a length, an empty bitmap, or a path whose folder is absent.
TEST(Png, BadDataDecodesToNothing) {
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(DecodePng(junk, sizeof junk).has_value());
    EXPECT_FALSE(DecodePng(nullptr, 100).has_value());
    EXPECT_TRUE(EncodePng(Bitmap()).empty());
    EXPECT_FALSE(WritePng(Bitmap(), "/nonexistent/x.png"));
    EXPECT_FALSE(WritePng(Bitmap(2, 2), "/nonexistent-dir/x.png"));
}
