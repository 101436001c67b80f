// The embedded panel images: each decodes to its size, colour keys only where the picture is
// transparent, and every chassis carries the parts the controls rely on at their positions.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/artwork/Artwork.h"

namespace orvel::artwork {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture Decode(const Image& image) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(image.png.data(), int(image.png.size()), &w, &h, &channels, 4),
        stbi_image_free);
    Picture p;
    if (!data) return p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) {
        const stbi_uc* px = data.get() + 4 * i;
        EXPECT_EQ(px[3], 255) << image.name << ": the images are opaque, transparency is by colour key";
        p.pixels.push_back({px[0], px[1], px[2]});
    }
    return p;
}

constexpr Variant AllBuilds[] = {Variant::Dual, Variant::Stereo, Variant::Mono};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Grey102{102, 102, 102};

TEST(ArtworkTest, EveryImageDecodesToItsSizeUnderItsDisplayName) {
    struct Expected {
        const char* name;
        int width, height;
        bool transparent;
        Rgb key;
    };
    const Expected expected[ImageCount] = {
        {"Index Pointer", 10, 10, true, Grey102}, {"Drejeknap", 49, 49, true, Black},
        {"Chassis", 645, 478, false, Black},      {"Selector Right", 30, 10, true, Black},
        {"Selector Left", 30, 10, true, Black},   {"Green Microswitch", 13, 13, true, Black},
        {"Red Microswitch", 13, 13, true, Black},
    };
    for (Variant v : AllBuilds) {
        const ImageList& list = Images(v);
        for (int i = 0; i < ImageCount; ++i) {
            SCOPED_TRACE(std::string(expected[i].name) + ", build " + std::to_string(int(v)));
            const Image& image = list[i];
            EXPECT_EQ(image.name, expected[i].name);
            EXPECT_EQ(FindImage(list, expected[i].name), &image);
            EXPECT_EQ(image.transparent, expected[i].transparent);
            if (expected[i].transparent) {
                EXPECT_EQ(image.keyColour, expected[i].key);
            }
            const Picture p = Decode(image);
            EXPECT_EQ(p.width, expected[i].width);
            EXPECT_EQ(p.height, expected[i].height);
            EXPECT_EQ(image.width, p.width);
            EXPECT_EQ(image.height, p.height);
        }
    }
    EXPECT_EQ(FindImage(Images(Variant::Dual), "Knob"), nullptr);
    EXPECT_EQ(&Images<Variant::Mono>(), &Images(Variant::Mono));
}

TEST(ArtworkTest, OnlyTheChassisDiffersBetweenBuilds) {
    for (int i = 0; i < ImageCount; ++i) {
        const bool same = std::ranges::equal(Images(Variant::Dual)[i].png, Images(Variant::Stereo)[i].png) &&
                          std::ranges::equal(Images(Variant::Dual)[i].png, Images(Variant::Mono)[i].png);
        EXPECT_EQ(same, i != int(ImageIndex::Chassis)) << i;
    }
    EXPECT_FALSE(std::ranges::equal(Images(Variant::Stereo)[2].png, Images(Variant::Mono)[2].png));
}

TEST(ArtworkTest, PointerDotIsOpaqueInsideAndKeyedAround) {
    const Picture p = Decode(GetImage(Images(Variant::Dual), ImageIndex::IndexPointer));
    ASSERT_EQ(p.width, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const double dx = x + 0.5 - 5, dy = y + 0.5 - 5, r2 = dx * dx + dy * dy;
            if (r2 > 5.0 * 5.0) {
                EXPECT_EQ(p.At(x, y), Grey102) << x << "," << y;
            } else if (r2 < 4.0 * 4.0) {
                EXPECT_NE(p.At(x, y), Grey102) << x << "," << y;
            }
        }
    const Rgb centre = p.At(5, 5);  // pale yellow: bright, blue weakest
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.b, centre.g);
}

TEST(ArtworkTest, KnobFaceIsAllKey) {
    const Picture p = Decode(GetImage(Images(Variant::Dual), ImageIndex::Drejeknap));
    ASSERT_EQ(p.pixels.size(), 49u * 49u);
    for (Rgb c : p.pixels) ASSERT_EQ(c, Black);
}

int Brightness(Rgb c) { return std::max({c.r, c.g, c.b}); }

// Lamps and switches: keyed only at their four corner pixels, lit in their colour.
TEST(ArtworkTest, LampsAndSwitchesAreSolidWithKeyedCorners) {
    const struct {
        ImageIndex index;
        bool green;
    } cases[] = {{ImageIndex::SelectorRight, true},
                 {ImageIndex::SelectorLeft, true},
                 {ImageIndex::GreenMicroswitch, true},
                 {ImageIndex::RedMicroswitch, false}};
    for (const auto& c : cases) {
        const Image& image = GetImage(Images(Variant::Dual), c.index);
        SCOPED_TRACE(std::string(image.name));
        const Picture p = Decode(image);
        ASSERT_EQ(p.width, image.width);
        long excess = 0, lit = 0;  // over the lit pixels: how far the lamp colour leads
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool corner = (x == 0 || x == p.width - 1) && (y == 0 || y == p.height - 1);
                EXPECT_EQ(p.At(x, y) == Black, corner) << x << "," << y;
                const Rgb px = p.At(x, y);
                if (Brightness(px) < 100) continue;
                excess += c.green ? px.g - std::max(px.r, px.b) : px.r - std::max(px.g, px.b);
                ++lit;
            }
        EXPECT_GT(lit, p.width * p.height / 5);
        EXPECT_GT(excess, 60 * lit);
    }
    // The arrow is taller than the light bar: on its second row only the arrow end is lit.
    const Picture right = Decode(GetImage(Images(Variant::Dual), ImageIndex::SelectorRight));
    const Picture left = Decode(GetImage(Images(Variant::Dual), ImageIndex::SelectorLeft));
    EXPECT_GT(Brightness(right.At(23, 2)), 120);
    EXPECT_LT(Brightness(right.At(6, 2)), 60);
    EXPECT_GT(Brightness(left.At(6, 2)), 120);
    EXPECT_LT(Brightness(left.At(23, 2)), 60);
}

struct Spot {
    int left, top;
    ImageIndex lit;
};

// Every lamp and switch of a build (positions of the panel layout), as drawn lit.
std::vector<Spot> LampsAndSwitches(Variant v) {
    std::vector<Spot> spots;
    for (int top : {229, 241, 253, 265, 277}) {
        spots.push_back({16, top, ImageIndex::SelectorRight});
        spots.push_back({474, top, ImageIndex::SelectorLeft});
    }
    if (v == Variant::Dual)
        for (int top : {351, 363, 375, 387}) spots.push_back({531, top, ImageIndex::SelectorRight});
    const bool dual = v == Variant::Dual;
    for (int top : dual ? std::vector{421, 433, 445, 457} : std::vector{406, 418, 430, 442})
        spots.push_back({531, top, ImageIndex::SelectorRight});
    spots.push_back({74, 214, ImageIndex::GreenMicroswitch});
    spots.push_back({434, 214, ImageIndex::GreenMicroswitch});
    for (int left : {136, 206, 276, 346, 416, 491}) spots.push_back({left, 194, ImageIndex::RedMicroswitch});
    const int abTop = dual ? 313 : 342;
    spots.push_back({535, abTop, ImageIndex::GreenMicroswitch});
    spots.push_back({571, abTop, ImageIndex::RedMicroswitch});
    spots.push_back({607, abTop, ImageIndex::RedMicroswitch});
    return spots;
}

// The dark lamp or switch is painted on the chassis exactly under each control (its dark outline
// where the lit image's outline goes), and the lit image laid over it is far brighter.
TEST(ArtworkTest, ChassisPaintsEachLampAndSwitchDarkWhereTheLitImageGoes) {
    for (Variant v : AllBuilds) {
        const ImageList& list = Images(v);
        const Picture chassis = Decode(GetImage(list, ImageIndex::Chassis));
        ASSERT_EQ(chassis.width, 645);
        for (const Spot& s : LampsAndSwitches(v)) {
            SCOPED_TRACE("build " + std::to_string(int(v)) + " at " + std::to_string(s.left) + "," +
                         std::to_string(s.top));
            const Image& image = GetImage(list, s.lit);
            const Picture lit = Decode(image);
            long darkSum = 0, litSum = 0, n = 0;
            int rim = 0;  // brightest pixel of the painted outline
            for (int y = 0; y < lit.height; ++y)
                for (int x = 0; x < lit.width; ++x) {
                    if (lit.At(x, y) == image.keyColour) continue;
                    const int dark = Brightness(chassis.At(s.left + x, s.top + y));
                    darkSum += dark;
                    litSum += Brightness(lit.At(x, y));
                    ++n;
                    if (x == 0 || y == 0 || x == lit.width - 1 || y == lit.height - 1)
                        rim = std::max(rim, dark);
                }
            ASSERT_GT(n, 0);
            EXPECT_LT(rim, 32);  // darker than any bare panel
            EXPECT_LT(darkSum / n, 45);
            EXPECT_GT(litSum, 3 * darkSum);
        }
    }
}

std::vector<std::pair<int, int>> KnobPositions() {
    std::vector<std::pair<int, int>> knobs = {{553, 214}};
    for (int left : {96, 166, 236, 306, 376}) knobs.push_back({left, 214});
    for (int top : {303, 392})
        for (int left : {26, 96, 166, 236, 306, 376, 446}) knobs.push_back({left, top});
    return knobs;
}

// Brightest pixel within one pixel of the point at this radius and angle (clockwise from 12
// o'clock) around the centre of a 49 x 49 knob.
int BrightestNear(const Picture& p, std::pair<int, int> knob, double radius, double degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    const int x = int(std::lround(knob.first + 24.5 + radius * std::sin(a) - 0.5));
    const int y = int(std::lround(knob.second + 24.5 - radius * std::cos(a) - 0.5));
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::max(best, Brightness(p.At(x + dx, y + dy)));
    return best;
}

// The scales match the pointer's travel from 210 to 510 degrees: a long mark just outside the
// body at both ends, nothing in the gap at 6 o'clock, and a dark track where the dot runs.
TEST(ArtworkTest, KnobScalesSpanThePointerTravel) {
    for (Variant v : AllBuilds) {
        const Picture chassis = Decode(GetImage(Images(v), ImageIndex::Chassis));
        ASSERT_EQ(chassis.width, 645);
        for (auto knob : KnobPositions()) {
            SCOPED_TRACE(std::to_string(knob.first) + "," + std::to_string(knob.second));
            EXPECT_GT(BrightestNear(chassis, knob, 27, 210), 150);
            EXPECT_GT(BrightestNear(chassis, knob, 27, 510), 150);
            EXPECT_LT(BrightestNear(chassis, knob, 26, 180), 110);
            for (double a : {210.0, 300.0, 360.0, 420.0, 510.0})
                EXPECT_LT(BrightestNear(chassis, knob, 20, a), 70);
        }
    }
}

// Value labels are drawn on RGB (17, 17, 17): the chassis has exactly that colour in each box, so a
// label narrower than its box leaves no seam.
TEST(ArtworkTest, ValueBoxesHaveTheLabelBackground) {
    const std::vector<std::pair<int, int>> knobs = KnobPositions();
    ASSERT_EQ(knobs.size(), 20u);
    for (Variant v : AllBuilds) {
        const Picture chassis = Decode(GetImage(Images(v), ImageIndex::Chassis));
        ASSERT_EQ(chassis.width, 645);
        for (auto [left, top] : knobs)
            for (int y = top + 63; y < top + 63 + 14; ++y)
                for (int x = left + 8; x < left + 8 + 32; ++x)
                    ASSERT_EQ(chassis.At(x, y), (Rgb{17, 17, 17})) << int(v) << ": " << x << "," << y;
    }
}

// The meter bars are painted lit: green at the bottom, red at the top, one pixel per half
// decibel from 0 dB at y 88; mono has one wide bar where the others have two narrow ones.
TEST(ArtworkTest, MeterBarsArePaintedLitPerBuild) {
    auto greenish = [](Rgb c) { return c.g > 150 && c.g > c.r + 40; };
    auto reddish = [](Rgb c) { return c.r > 180 && c.r > c.g + 60; };
    for (Variant v : AllBuilds) {
        SCOPED_TRACE(int(v));
        const Picture chassis = Decode(GetImage(Images(v), ImageIndex::Chassis));
        ASSERT_EQ(chassis.width, 645);
        const std::vector<int> columns =
            v == Variant::Mono ? std::vector{591, 596, 602, 613} : std::vector{591, 600, 604, 613};
        for (int x : columns) {
            EXPECT_TRUE(reddish(chassis.At(x, 88))) << x;    // 0 dB
            EXPECT_TRUE(greenish(chassis.At(x, 166))) << x;  // -39 dB
            EXPECT_TRUE(greenish(chassis.At(x, 136))) << x;  // -24 dB
        }
        // Between the two narrow bars the display window shows; the wide bar covers it.
        const Rgb gap = chassis.At(602, 130);
        EXPECT_EQ(greenish(gap), v == Variant::Mono);
        EXPECT_FALSE(greenish(chassis.At(589, 130)));
        EXPECT_FALSE(greenish(chassis.At(615, 130)));
    }
}

// The meter scale's legends left of the bars (0, -6, -12, -20, -30, -40 dB at two
// pixels per dB below the top at row 88): tall enough to read, and each minus sign
// a bar several pixels long, not a dot.
TEST(ArtworkTest, MeterLegendsAreLegibleWithTrueMinusSigns) {
    auto ink = [](Rgb c) { return c.g > 90; };
    constexpr int BarLeft = 591;
    for (Variant v : AllBuilds) {
        SCOPED_TRACE(int(v));
        const Picture chassis = Decode(GetImage(Images(v), ImageIndex::Chassis));
        ASSERT_EQ(chassis.width, 645);
        for (int dB : {0, -6, -12, -20, -30, -40}) {
            SCOPED_TRACE(dB);
            const int row = 88 - 2 * dB;
            int left = 645, right = -1, top = 478, bottom = -1;
            for (int y = row - 7; y <= row + 7; ++y)
                for (int x = 566; x < BarLeft - 3; ++x)
                    if (ink(chassis.At(x, y))) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, left) << "a legend is drawn";
            EXPECT_GE(bottom - top + 1, 6) << "digits at least six pixels high";
            if (dB == 0) continue;
            // The minus sign: the leftmost three columns carry ink in at most two rows.
            int rowsLow = 478, rowsHigh = -1;
            for (int x = left; x < left + 3; ++x) {
                bool any = false;
                for (int y = top; y <= bottom; ++y)
                    if (ink(chassis.At(x, y))) {
                        any = true;
                        rowsLow = std::min(rowsLow, y);
                        rowsHigh = std::max(rowsHigh, y);
                    }
                EXPECT_TRUE(any) << "column " << x << " of the minus sign";
            }
            EXPECT_LE(rowsHigh - rowsLow + 1, 2) << "the minus sign is a horizontal bar";
        }
    }
}

}  // namespace
}  // namespace orvel::artwork
