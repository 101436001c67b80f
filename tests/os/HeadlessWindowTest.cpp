// The headless window: what tests of the editor rely on when no display exists.
#include <gtest/gtest.h>

#include <vector>

#include "platform/os/HeadlessWindow.h"

namespace {

using os::HeadlessWindow;
using os::MouseAction;
using os::MouseButton;
using os::MouseEvent;
using os::Rect;

// Keeps each mouse event the window delivers, in order, so a test can compare them with what was
// injected.
struct Recorder : os::WindowListener {
    void mouse(const MouseEvent& event) override { events.push_back(event); }
    std::vector<MouseEvent> events;
};

// A bitmap of distinct pixels with spare columns at the end of each row.
struct Pattern {
    Pattern(int width, int height, int stride)
        : pixels(static_cast<std::size_t>(stride) * height, 0xdeadbeef) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) at(x, y, stride) = 0xff000000u | (y * 4096u + x);
        // The view points into pixels, so writes through at() change what the window reads at its
        // next pump.
        view = {pixels.data(), width, height, stride};
    }
    std::uint32_t& at(int x, int y, int stride) { return pixels[static_cast<std::size_t>(y) * stride + x]; }
    std::vector<std::uint32_t> pixels;
    os::PixelView view;
};

TEST(HeadlessWindow, ShowsTheBitmapWithItsStride) {
    HeadlessWindow window(40, 30, nullptr);
    // Stride 47 leaves seven spare columns per row; an exact match on every screen pixel shows
    // rows are read at the stride, not at the width.
    Pattern pattern(40, 30, 47);
    window.setBitmap(pattern.view);
    window.pump();
    // The first pump after setBitmap blits the whole window once.
    ASSERT_EQ(window.blits(), std::vector<Rect>({{0, 0, 40, 30}}));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(window.screen()[y * 40 + x], 0xff000000u | (y * 4096u + x));
}

TEST(HeadlessWindow, MergesChangesAndExposesIntoOneBlitPerPump) {
    HeadlessWindow window(100, 80, nullptr);
    Pattern pattern(100, 80, 100);
    window.setBitmap(pattern.view);
    window.pump();
    // Forgets the first full blit so only the blits of later pumps are compared.
    window.clearBlits();

    window.pump();
    EXPECT_TRUE(window.blits().empty()) << "nothing changed, nothing drawn";

    window.invalidate({10, 10, 20, 20});
    window.expose({50, 5, 60, 15});
    window.invalidate({-30, 70, 5, 200});  // clipped to the window
    window.invalidate({30, 30, 30, 90});   // empty: adds nothing
    window.pump();
    window.pump();
    // Rects run left, top, right, bottom. The union of {10,10,20,20}, {50,5,60,15} and the clipped
    // {0,70,5,80} is bounded by {0,5,60,80}. The second pump finds nothing new and adds no blit.
    EXPECT_EQ(window.blits(), std::vector<Rect>({{0, 5, 60, 80}}));
}

TEST(HeadlessWindow, ShowsOnlyTheChangedPartAfterAnInvalidate) {
    HeadlessWindow window(20, 10, nullptr);
    Pattern pattern(20, 10, 20);
    window.setBitmap(pattern.view);
    window.pump();
    pattern.at(3, 4, 20) = 0xff123456;   // inside the changed part
    pattern.at(15, 8, 20) = 0xff654321;  // changed but not announced
    window.invalidate({2, 3, 5, 6});
    window.pump();
    EXPECT_EQ(window.screen()[4 * 20 + 3], 0xff123456u);
    // Pixel (15,8) lies outside the invalidated {2,3,5,6}, so the screen keeps its earlier pattern
    // value.
    EXPECT_EQ(window.screen()[8 * 20 + 15], 0xff000000u | (8 * 4096u + 15));
}

TEST(HeadlessWindow, BitmapSmallerThanTheWindowOrMissingLeavesTheRestBlack) {
    HeadlessWindow window(8, 8, nullptr);
    window.pump();
    window.invalidate({0, 0, 8, 8});
    window.pump();  // no bitmap yet: nothing read
    Pattern pattern(4, 3, 4);
    window.setBitmap(pattern.view);
    window.pump();
    // (3,2) lies inside the 4x3 bitmap; (4,2) just right of it and (0,3) just below it stay opaque
    // black.
    EXPECT_EQ(window.screen()[2 * 8 + 3], 0xff000000u | (2 * 4096u + 3));
    EXPECT_EQ(window.screen()[2 * 8 + 4], 0xff000000u);
    EXPECT_EQ(window.screen()[3 * 8 + 0], 0xff000000u);
}

TEST(HeadlessWindow, DeliversInjectedInputInOrderAtThePump) {
    Recorder recorder;
    HeadlessWindow window(50, 50, &recorder);
    const std::vector<MouseEvent> input = {
        {MouseAction::Down, MouseButton::Left, 10, 12, os::ModShift},
        {MouseAction::Move, MouseButton::NoButton, 10, -40, os::ModShift},
        {MouseAction::Up, MouseButton::Left, 10, -40, 0},
        {MouseAction::Down, MouseButton::Right, 3, 4, os::ModCtrl | os::ModShift},
    };
    for (const MouseEvent& event : input) window.injectMouse(event);
    // Injected events wait until the pump; none reach the listener before it.
    EXPECT_TRUE(recorder.events.empty());
    window.pump();
    EXPECT_EQ(recorder.events, input);
}

TEST(HeadlessWindow, RemembersTheCursor) {
    HeadlessWindow window(5, 5, nullptr);
    // A new window starts with the arrow pointer.
    EXPECT_EQ(window.cursor(), os::PointerShape::Arrow);
    window.setCursor(os::PointerShape::Hand);
    EXPECT_EQ(window.cursor(), os::PointerShape::Hand);
}

}  // namespace
