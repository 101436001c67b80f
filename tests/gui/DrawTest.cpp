// Anti-aliased lines and circles: coverage, clipping, bad coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/gui/Draw.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

// Total ink of colour white over black, in pixels (one fully white pixel counts 1).
double Ink(const Bitmap& b) {
    // Green alone measures coverage: white on black lifts it from 0 to 255, so a half-covered
    // pixel adds about 0.5.
    double sum = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) sum += GreenOf(b.Pixel(x, y)) / 255.0;
    return sum;
}

}  // namespace

TEST(DrawLine, InkMatchesTheLengthOfTheLine) {
    const struct {
        PointF from, to;
    } cases[] = {
        {{2, 5}, {30, 5}},       // horizontal
        {{5, 2}, {5, 30}},       // vertical
        {{2, 3}, {28, 20}},      // shallow
        {{3, 2}, {12, 31}},      // steep
        {{30, 30}, {2.5, 4.5}},  // drawn backwards, between pixel centres
    };
    for (const auto& c : cases) {
        Bitmap b(40, 40, clBlack);
        DrawLine(b, c.from, c.to, clWhite, b.Bounds());
        // A Wu line puts one pixel of ink per step along its major axis.
        const double major = std::max(std::abs(c.to.X - c.from.X), std::abs(c.to.Y - c.from.Y));
        // Example: the shallow case runs 26 across and 17 down, so its ink must lie within 1.5 of
        // 26.
        EXPECT_NEAR(Ink(b), major, 1.5) << c.from.X << "," << c.from.Y;
    }
}

TEST(DrawLine, NeverWritesOutsideTheClipRectangle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Rect clip{10, 10, 30, 30};
    // Endpoints far beyond int range, a NaN and an infinity must still leave every pixel off the
    // clip black.
    const std::vector<std::pair<PointF, PointF>> lines = {
        {{-100, -50}, {200, 120}},
        {{20, -1e9}, {21, 1e9}},
        {{-1e12, 3}, {1e12, 40}},
        {{nan, 5}, {10, 10}},
        {{5, 5}, {std::numeric_limits<double>::infinity(), 9}},
    };
    for (const auto& [from, to] : lines) {
        Bitmap b(40, 40, clBlack);
        DrawLine(b, from, to, clWhite, clip);
        int outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) outside += !clip.Contains(x, y) && b.Pixel(x, y) != clBlack;
        EXPECT_EQ(outside, 0) << from.X << "," << from.Y;
    }
}

TEST(DrawPolyline, JoinsThePointsInOrder) {
    Bitmap b(40, 40, clBlack);
    const PointF points[] = {{5, 5}, {35, 5}, {35, 35}};
    DrawPolyline(b, points, clWhite, b.Bounds());
    EXPECT_EQ(b.Pixel(20, 5), clWhite);
    EXPECT_EQ(b.Pixel(35, 20), clWhite);
    // (20,20) lies on the diagonal from (35,35) back to (5,5), so it stays black only when the
    // polyline is left open.
    EXPECT_EQ(b.Pixel(20, 20), clBlack);  // not closed
}

TEST(FillCircle, CoversTheAreaOfTheDisc) {
    for (double r : {3.0, 7.5, 15.0}) {
        Bitmap b(40, 40, clBlack);
        FillCircle(b, {20, 20}, r, clWhite, b.Bounds());
        // The slack is 2% of the area plus one pixel: for r = 7.5 the area is about 176.7 and the
        // slack about 4.5.
        EXPECT_NEAR(Ink(b), std::numbers::pi * r * r, 0.02 * std::numbers::pi * r * r + 1) << r;
        EXPECT_EQ(b.Pixel(20, 20), clWhite);
        EXPECT_EQ(b.Pixel(20, int(20 + r + 2)), clBlack);
    }
}

TEST(DrawCircle, RingInkIsCircumferenceTimesWidth) {
    Bitmap b(60, 60, clBlack);
    DrawCircle(b, {30, 30}, 20, 2, clWhite, b.Bounds());
    // Radius 20 times width 2 gives 2π·20·2 ≈ 251.3 pixels of ink; the black centre shows a ring,
    // not a disc.
    EXPECT_NEAR(Ink(b), 2 * std::numbers::pi * 20 * 2, 4);
    EXPECT_EQ(b.Pixel(30, 30), clBlack);
}
