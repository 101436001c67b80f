// The X11 window in a real X server (run inside Xvfb): a host-like parent, input
// sent through the server with XTest, and the window's pixels read back.
#include <gtest/gtest.h>
#include <unistd.h>

// After the test framework: Xlib's macros (None, Bool ...) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/X11Window.h"

namespace {

using os::MouseAction;
using os::MouseButton;
using os::MouseEvent;
using os::X11Window;

// The editor window's size; makeParent makes each parent 100 pixels wider and 60 taller.
constexpr int Width = 645;
constexpr int Height = 478;

// Every X error on the test's own (host) connection; any of them fails the test.
int hostErrors = 0;
// Counts the error and returns 0, which Xlib ignores, so the process goes on; TearDown syncs first
// so pending errors are counted before the check.
int RecordHostError(Display*, XErrorEvent*) {
    ++hostErrors;
    return 0;
}

// Keeps every mouse event the window delivers, in order of arrival, for the tests to compare.
struct Recorder : os::WindowListener {
    void mouse(const MouseEvent& event) override { events.push_back(event); }
    std::vector<MouseEvent> events;
};

// A bitmap whose pixels all differ, with a stride wider than the row; seed varies it.
struct Bitmap {
    // Rows are stride pixels apart but only Width of them are set; the padding stays zero, so a
    // window that ignored the stride would show wrong pixels.
    Bitmap(int seed, int stride = Width + 3) : pixels(static_cast<std::size_t>(stride) * Height) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                pixels[static_cast<std::size_t>(y) * stride + x] =
                    0xff000000u | ((y * 977u + x * 131u + seed * 7919u) * 2654435761u >> 8 & 0xffffff);
        view = {pixels.data(), Width, Height, stride};
    }
    // Drops the alpha byte to compare with screenshots, which hold 0xRRGGBB only.
    std::uint32_t rgb(int x, int y) const { return view.pixels[y * view.stride + x] & 0xffffff; }
    std::vector<std::uint32_t> pixels;
    os::PixelView view;
};

// Retries until check holds; the bound only stops a broken build from hanging.
bool Eventually(const std::function<bool()>& check) {
    // 1000 tries 2 ms apart bound the wait to about two seconds plus the time the checks take.
    for (int i = 0; i < 1000; ++i) {
        if (check()) return true;
        usleep(2000);
    }
    return false;
}

// nativeHandle carries the X window id as a pointer; the cast back gives the id for Xlib calls.
Window IdOf(const X11Window& window) { return reinterpret_cast<std::uintptr_t>(window.nativeHandle()); }

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // nullptr takes the display name from the DISPLAY environment variable.
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "these tests run inside Xvfb (see tests/os/CMakeLists.txt)";
        hostErrors = 0;
        XSetErrorHandler(RecordHostError);
        int event, error, major, minor;
        // XTest is needed to send pointer and key input through the server.
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    }
    void TearDown() override {
        if (!display) return;
        // XSync makes the server answer every pending request, so their errors reach
        // RecordHostError before the count is checked.
        XSync(display, False);
        EXPECT_EQ(hostErrors, 0);
        XCloseDisplay(display);
    }

    // A mapped top-level window as a host's editor frame, larger than the editor.
    Window makeParent(int x, int y, int depth = 24, int visualClass = TrueColor) {
        const int screen = DefaultScreen(display);
        XVisualInfo info;
        // Answers 0 when the screen offers no visual of that depth and class; the visual test
        // treats that as a failure.
        if (!XMatchVisualInfo(display, screen, depth, visualClass, &info)) return 0;
        XSetWindowAttributes attributes{};
        // A window whose visual differs from the root's needs its own colormap and a border pixel,
        // or XCreateWindow fails with BadMatch.
        attributes.colormap = XCreateColormap(display, RootWindow(display, screen), info.visual, AllocNone);
        attributes.background_pixel = 0x00808080;
        attributes.border_pixel = 0;
        const Window parent =
            XCreateWindow(display, RootWindow(display, screen), x, y, Width + 100, Height + 60, 0, info.depth,
                          InputOutput, info.visual, CWColormap | CWBackPixel | CWBorderPixel, &attributes);
        XMapWindow(display, parent);
        // The sync makes the parent exist and be mapped on the server before the editor window is
        // created in it.
        XSync(display, False);
        return parent;
    }

    std::unique_ptr<X11Window> open(Window parent, os::WindowListener* listener = nullptr) {
        return X11Window::create({reinterpret_cast<void*>(parent), Width, Height, listener});
    }

    // The window's pixels as 0xRRGGBB.
    std::vector<std::uint32_t> screenshot(Window window) {
        XImage* image = XGetImage(display, window, 0, 0, Width, Height, AllPlanes, ZPixmap);
        if (!image) return {};
        // Masks out one colour and shifts it down by the mask's lowest set bit; mask 0xff0000
        // gives a shift of 16.
        auto channel = [](unsigned long pixel, unsigned long mask) {
            return static_cast<std::uint32_t>((pixel & mask) >> __builtin_ctzl(mask)) & 0xff;
        };
        // 32-bit little-endian pixels on a little-endian machine can be read from each row as
        // uint32 values, skipping a XGetPixel call per pixel.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                            std::endian::native == std::endian::little;
        std::vector<std::uint32_t> rgb;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const unsigned long pixel =
                    direct
                        ? reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line)[x]
                        : XGetPixel(image, x, y);
                // Rebuilds each pixel as 0xRRGGBB from the image's own masks, whatever its channel
                // order.
                rgb.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                              channel(pixel, image->blue_mask));
            }
        XDestroyImage(image);
        return rgb;
    }

    bool shows(X11Window& window, const Bitmap& bitmap) {
        return Eventually([&] {
            // Pumping on each try lets the window handle pending events and draw before the
            // screenshot is compared.
            window.pump();
            const std::vector<std::uint32_t> rgb = screenshot(IdOf(window));
            // An empty screenshot, when XGetImage failed, counts as a mismatch.
            if (rgb.size() != static_cast<std::size_t>(Width) * Height) return false;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    if (rgb[y * Width + x] != bitmap.rgb(x, y)) return false;
            return true;
        });
    }

    // A window in parent that the server already shows with bitmap; null when it does not.
    std::unique_ptr<X11Window> openShowing(Window parent, const Bitmap& bitmap) {
        auto window = open(parent);
        if (!window) return nullptr;
        window->setBitmap(bitmap.view);
        // Null when the bitmap never shows within Eventually's bound.
        return shows(*window, bitmap) ? std::move(window) : nullptr;
    }

    // The window's origin on the screen.
    void origin(Window window, int& x, int& y) {
        Window child;
        // Translating the window's 0,0 to root coordinates gives its screen origin; child is
        // required by the call and not used.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    }

    void movePointer(Window window, int x, int y) {
        int ox, oy;
        origin(window, ox, oy);
        // XTest places the pointer in screen coordinates, so the window-relative x and y are
        // offset by the origin.
        XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
    }

    Display* display = nullptr;
};

// The window must be a mapped direct child of the parent at 0,0, Width by Height in size, and
// advertise itself for embedding.
TEST_F(X11WindowTest, IsAMappedEmbeddableChildAtTheParentsCorner) {
    const Window parent = makeParent(10, 10);
    auto window = open(parent);
    ASSERT_TRUE(window);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, IdOf(*window), &attributes));
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, Width);
    EXPECT_EQ(attributes.height, Height);
    EXPECT_EQ(attributes.map_state, IsViewable);
    Window root, father, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, IdOf(*window), &root, &father, &children, &count);
    if (children) XFree(children);
    EXPECT_EQ(father, parent);

    // _XEMBED_INFO: version 0, flags XEMBED_MAPPED.
    const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", True);
    // With True, XInternAtom answers None for an atom nobody created, so this also shows the
    // window created it.
    ASSERT_NE(xembedInfo, static_cast<Atom>(None));
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, IdOf(*window), xembedInfo, 0, 2, False, AnyPropertyType, &type,
                                 &format, &items, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, xembedInfo);
    EXPECT_EQ(format, 32);
    ASSERT_EQ(items, 2u);
    const long* info = reinterpret_cast<const long*>(data);
    EXPECT_EQ(info[0], 0);
    EXPECT_EQ(info[1], 1);
    XFree(data);
    EXPECT_EQ(window->errorCount(), 0);
}

TEST_F(X11WindowTest, ShowsTheBitmapWhateverTheParentsVisual) {
    struct Case {
        const char* what;
        int depth, visualClass;
        int windowDepth;  // the parent's own visual when it is TrueColor, else 24-bit TrueColor
    };
    const Case cases[] = {
        {"24-bit TrueColor", 24, TrueColor, 24},
        {"32-bit TrueColor with alpha", 32, TrueColor, 32},
        {"24-bit DirectColor", 24, DirectColor, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Window parent = makeParent(0, 0, c.depth, c.visualClass);
        ASSERT_NE(parent, 0u) << "Xvfb offers this visual";
        auto window = open(parent);
        ASSERT_TRUE(window);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, IdOf(*window), &attributes));
        // The window's depth follows the parent's TrueColor visual; for a DirectColor parent the
        // table expects 24-bit TrueColor.
        EXPECT_EQ(attributes.depth, c.windowDepth);
        EXPECT_EQ(attributes.visual->c_class, TrueColor);
        // c.depth + c.visualClass gives each case its own bitmap, so a previous case's pixels
        // cannot pass.
        Bitmap bitmap(c.depth + c.visualClass);
        window->setBitmap(bitmap.view);
        EXPECT_TRUE(shows(*window, bitmap));

        // A changed part appears after invalidate and the next pump.
        for (int y = 100; y < 140; ++y)
            for (int x = 200; x < 260; ++x) bitmap.pixels[y * bitmap.view.stride + x] = 0xff102030 + x;
        window->invalidate({200, 100, 260, 140});
        EXPECT_TRUE(shows(*window, bitmap));
        EXPECT_EQ(window->errorCount(), 0);
        // The editor window is destroyed before its parent.
        window.reset();
        XDestroyWindow(display, parent);
    }
}

TEST_F(X11WindowTest, RepaintsWhatAnotherWindowUncovers) {
    const Bitmap bitmap(3);
    auto window = openShowing(makeParent(0, 0), bitmap);
    ASSERT_TRUE(window);

    // A top-level window over part of the editor window; mapping then unmapping it leaves an area
    // the window has to redraw from its bitmap.
    const Window cover =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 40, 300, 200, 0, 0, 0xffffff);
    XMapRaised(display, cover);
    // Syncing between map and unmap makes the server really cover the area before uncovering it.
    XSync(display, False);
    XUnmapWindow(display, cover);
    XSync(display, False);
    EXPECT_TRUE(shows(*window, bitmap));
    XDestroyWindow(display, cover);
}

TEST_F(X11WindowTest, ClicksAndDragsThroughTheServerReachTheListener) {
    const Window parent = makeParent(30, 20);
    Recorder recorder;
    auto window = open(parent, &recorder);
    ASSERT_TRUE(window);
    window->pump();
    // Left shift and control are pressed through XTest, so the server sets their modifier bits on
    // the pointer events that follow.
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);

    struct Case {
        unsigned xButton;
        MouseButton button;
        unsigned modifiers;
        int x0, y0, x1, y1;
    };
    // X buttons 1, 2 and 3 are expected as Left, Middle and Right.
    const Case cases[] = {
        {1, MouseButton::Left, 0, 100, 100, 140, 60},
        {3, MouseButton::Right, os::ModCtrl, 300, 200, 300, 260},
        {2, MouseButton::Middle, os::ModShift, 5, 6, 4, 7},
        // Dragged beyond the window: positions keep following the pointer.
        {1, MouseButton::Left, os::ModShift | os::ModCtrl, 600, 30, Width + 40, -15},
    };
    for (const Case& c : cases) {
        // x0 differs in every case, so it names the case in failure messages.
        SCOPED_TRACE(c.x0);
        recorder.events.clear();
        movePointer(IdOf(*window), c.x0, c.y0);
        if (c.modifiers & os::ModShift) XTestFakeKeyEvent(display, shift, True, CurrentTime);
        if (c.modifiers & os::ModCtrl) XTestFakeKeyEvent(display, control, True, CurrentTime);
        // A wheel turn is no click: it reaches the listener as one notch up, with no button.
        XTestFakeButtonEvent(display, 4, True, CurrentTime);
        XTestFakeButtonEvent(display, 4, False, CurrentTime);
        XTestFakeButtonEvent(display, c.xButton, True, CurrentTime);
        // A stop halfway, one pixel lower, puts a move between the end points; 100,100 to 140,60
        // passes 120,81.
        movePointer(IdOf(*window), (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2 + 1);
        movePointer(IdOf(*window), c.x1, c.y1);
        XTestFakeButtonEvent(display, c.xButton, False, CurrentTime);
        if (c.modifiers & os::ModShift) XTestFakeKeyEvent(display, shift, False, CurrentTime);
        if (c.modifiers & os::ModCtrl) XTestFakeKeyEvent(display, control, False, CurrentTime);
        // Sends all queued fake input to the server before the window is pumped.
        XSync(display, False);
        ASSERT_TRUE(Eventually([&] {
            window->pump();
            // Waits for Up, the last event the sequence produces.
            return !recorder.events.empty() && recorder.events.back().action == MouseAction::Up;
        }));

        std::vector<MouseEvent> presses;
        MouseEvent lastMove{};
        for (const MouseEvent& event : recorder.events) {
            // The number of moves depends on the server, so only the last one is compared; every
            // move must carry no button.
            if (event.action == MouseAction::Move) {
                EXPECT_EQ(event.button, MouseButton::NoButton);
                lastMove = event;
            } else {
                presses.push_back(event);
            }
        }
        // Wheel and Down at the start, Up at the end, each with the held modifiers; in the last
        // case the end, 685,-15, lies outside the window.
        const std::vector<MouseEvent> expected = {
            {MouseAction::Wheel, MouseButton::NoButton, c.x0, c.y0, c.modifiers, 1},
            {MouseAction::Down, c.button, c.x0, c.y0, c.modifiers},
            {MouseAction::Up, c.button, c.x1, c.y1, c.modifiers},
        };
        EXPECT_EQ(presses, expected);
        EXPECT_EQ(lastMove, (MouseEvent{MouseAction::Move, MouseButton::NoButton, c.x1, c.y1, c.modifiers}));
    }
    EXPECT_EQ(window->errorCount(), 0);
}

TEST_F(X11WindowTest, MergesExposesAndChangesIntoOneBlitPerPump) {
    int damageEvent, damageError;
    ASSERT_TRUE(XDamageQueryExtension(display, &damageEvent, &damageError));
    int major = 1, minor = 1;
    // The version exchange has to succeed before damage records are made.
    ASSERT_TRUE(XDamageQueryVersion(display, &major, &minor));
    const Bitmap bitmap(5);
    auto window = openShowing(makeParent(0, 0), bitmap);
    ASSERT_TRUE(window);

    // Every drawing the server does in the window, one rectangle per request.
    XDamageCreate(display, IdOf(*window), XDamageReportRawRectangles);
    XSync(display, False);
    // Reads damage notices from the test's own connection, which made the record, until the marker
    // is the last rectangle, then drops the marker.
    auto drawnUpTo = [&](const os::Rect& marker) {
        std::vector<os::Rect> drawn;
        const bool complete = Eventually([&] {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                // Events other than damage notices are skipped.
                if (event.type != damageEvent + XDamageNotify) continue;
                const auto& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
                drawn.push_back({area.x, area.y, area.x + area.width, area.y + area.height});
            }
            return !drawn.empty() && drawn.back() == marker;
        });
        EXPECT_TRUE(complete);
        if (complete) drawn.pop_back();
        return drawn;
    };
    // A one-pixel blit in a pump of its own: once it is seen, everything before it was drawn.
    auto blitMarker = [&](const os::Rect& marker) {
        window->invalidate(marker);
        window->pump();
    };
    blitMarker({0, 0, 1, 1});
    drawnUpTo({0, 0, 1, 1});  // and the whole window, reported when the record was made

    // Two parts uncovered by windows of another client, and two changes.
    const Window covers[2] = {
        XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 30, 50, 20, 0, 0, 0xffffff),
        XCreateSimpleWindow(display, DefaultRootWindow(display), 400, 300, 30, 60, 0, 0, 0xffffff)};
    for (Window cover : covers) XMapRaised(display, cover);
    XSync(display, False);
    for (Window cover : covers) XUnmapWindow(display, cover);
    XSync(display, False);
    window->invalidate({100, 200, 110, 220});
    window->invalidate({500, 10, 520, 15});
    // Two uncovered areas and two invalidated ones, all handled by this single pump.
    window->pump();
    // The bottom-right pixel lies outside all four areas and differs from the first marker, so it
    // ends this pump's record.
    blitMarker({644, 477, 645, 478});
    // One blit of the rectangle covering all four (Xlib may send it in bands).
    const std::vector<os::Rect> drawn = drawnUpTo({644, 477, 645, 478});
    os::Rect covered;
    int area = 0;
    for (const os::Rect& band : drawn) {
        covered = os::Unite(covered, band);
        area += band.width() * band.height();
    }
    // Bounding box of the covers (40,30,90,50) and (400,300,430,360) and the changes
    // (100,200,110,220) and (500,10,520,15): left 40, top 10, right 520, bottom 360.
    EXPECT_EQ(covered, (os::Rect{40, 10, 520, 360}));
    // The bands' areas must add up to 480 by 350 = 168000, the box's area, so they tile it
    // exactly.
    EXPECT_EQ(area, covered.width() * covered.height()) << "bands neither overlap nor leave gaps";

    // Nothing new: nothing drawn.
    window->pump();
    // Two pumps in a row check that a finished blit leaves nothing pending.
    window->pump();
    blitMarker({0, 0, 1, 1});
    EXPECT_TRUE(drawnUpTo({0, 0, 1, 1}).empty());
    // The damage record goes with the window.
    for (Window cover : covers) XDestroyWindow(display, cover);
}

// The cursor the server shows at the pointer, as an image with its hot spot.
struct CursorPicture {
    // Compared by value with the defaulted ==, so two pictures differ when any size, hot spot or
    // pixel differs.
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const CursorPicture&) const = default;
};

TEST_F(X11WindowTest, ShowsTheCursorAskedFor) {
    int event, error, major = 2, minor = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &event, &error));
    // The version exchange comes before further XFixes requests; its result is not checked.
    XFixesQueryVersion(display, &major, &minor);
    auto current = [&] {
        CursorPicture picture;
        // When no image comes back, the all-zero picture is returned.
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            picture = {
                image->width, image->height, image->xhot, image->yhot,
                std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
            XFree(image);
        }
        return picture;
    };
    // What the server shows over windows of the test's own with each shape.
    auto reference = [&](unsigned shape) {
        // At x 845 and y 700 the probe lies clear of the editor parents at 0,0, which are 745 by
        // 538.
        const Window probe = makeParent(Width + 200, 700);
        const Cursor cursor = XCreateFontCursor(display, shape);
        XDefineCursor(display, probe, cursor);
        movePointer(probe, 10, 10);
        XSync(display, False);
        const CursorPicture picture = current();
        XDestroyWindow(display, probe);
        XFreeCursor(display, cursor);
        return picture;
    };
    const CursorPicture arrow = reference(XC_left_ptr);
    const CursorPicture hand = reference(XC_hand2);
    // The two references must differ, or the checks below could not tell the shapes apart.
    ASSERT_NE(arrow, hand);

    auto window = open(makeParent(0, 0));
    ASSERT_TRUE(window);
    movePointer(IdOf(*window), 50, 50);
    XSync(display, False);
    auto showsSoon = [&](const CursorPicture& expected) {
        return Eventually([&] {
            window->pump();
            return current() == expected;
        });
    };
    EXPECT_TRUE(showsSoon(arrow)) << "arrow from the start";
    // Hand, Arrow, Hand: the shape is switched both ways and back again.
    for (os::PointerShape shape : {os::PointerShape::Hand, os::PointerShape::Arrow, os::PointerShape::Hand}) {
        window->setCursor(shape);
        EXPECT_TRUE(showsSoon(shape == os::PointerShape::Hand ? hand : arrow));
    }
    EXPECT_EQ(window->errorCount(), 0);
}

TEST_F(X11WindowTest, TwoWindowsOfTwoInstancesLiveAtOnce) {
    // The second parent starts at x 765, right of the first parent's edge at 745, so the two do
    // not overlap.
    const Window parents[2] = {makeParent(0, 0), makeParent(Width + 120, 300)};
    Recorder recorders[2];
    std::unique_ptr<X11Window> windows[2] = {open(parents[0], &recorders[0]),
                                             open(parents[1], &recorders[1])};
    ASSERT_TRUE(windows[0] && windows[1]);
    // The second bitmap has stride equal to Width, a layout without row padding; the first pads
    // its rows.
    const Bitmap bitmaps[2] = {Bitmap(11), Bitmap(12, Width)};
    for (int i = 0; i < 2; ++i) windows[i]->setBitmap(bitmaps[i].view);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(shows(*windows[i], bitmaps[i])) << i;

    // The click lands inside the second window only, so the first recorder must stay empty.
    movePointer(IdOf(*windows[1]), 17, 19);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(Eventually([&] {
        windows[0]->pump();
        windows[1]->pump();
        return !recorders[1].events.empty() && recorders[1].events.back().action == MouseAction::Up;
    }));
    EXPECT_TRUE(recorders[0].events.empty());
    EXPECT_EQ(recorders[1].events.back(), (MouseEvent{MouseAction::Up, MouseButton::Left, 17, 19, 0}));

    windows[0].reset();  // the other one goes on
    Bitmap changed(13, Width);
    windows[1]->setBitmap(changed.view);
    EXPECT_TRUE(shows(*windows[1], changed));
    EXPECT_EQ(windows[1]->errorCount(), 0);
}

TEST_F(X11WindowTest, RunsOnAThreadOtherThanTheMainOne) {
    const Window parent = makeParent(0, 0);
    const Bitmap bitmap(21);
    // Atomics because the editor thread writes child and errors while the main thread reads them,
    // and the main thread sets seen.
    std::atomic<Window> child{0};
    std::atomic<bool> seen{false};
    std::atomic<int> errors{-1};
    // The window is created, pumped and destroyed on this thread only; the main thread reads its
    // pixels through the test's own connection.
    std::thread editorThread([&] {
        auto window = open(parent);
        if (!window) return;
        window->setBitmap(bitmap.view);
        child = IdOf(*window);
        while (!seen) {
            window->pump();
            usleep(2000);
        }
        errors = window->errorCount();
    });
    const bool shown = Eventually([&] {
        if (!child) return false;
        const std::vector<std::uint32_t> rgb = screenshot(child);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (rgb.empty() || rgb[y * Width + x] != bitmap.rgb(x, y)) return false;
        return true;
    });
    // Ends the pump loop whether or not the bitmap was seen, so join returns.
    seen = true;
    editorThread.join();
    EXPECT_TRUE(shown);
    // errors stays -1 when the window could not be made, which also fails this check.
    EXPECT_EQ(errors, 0);
}

TEST_F(X11WindowTest, DestroyLeavesTheParentEmptyWithoutXErrors) {
    const Window parent = makeParent(0, 0);
    // Three windows in turn in one parent: each has to be gone from the parent before the next one
    // is made.
    for (int round = 0; round < 3; ++round) {
        auto window = open(parent);
        ASSERT_TRUE(window);
        Bitmap bitmap(round);
        window->setBitmap(bitmap.view);
        window->setCursor(os::PointerShape::Hand);
        window->setCursor(os::PointerShape::Arrow);
        window->pump();
        EXPECT_EQ(window->errorCount(), 0);
        window.reset();
        XSync(display, False);
        Window root, father, *children = nullptr;
        // count starts at 99 so an unchanged value cannot pass as zero.
        unsigned count = 99;
        ASSERT_TRUE(XQueryTree(display, parent, &root, &father, &children, &count));
        if (children) XFree(children);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(X11WindowTest, ParentDestroyedFirstKeepsErrorsOnTheWindowsOwnConnection) {
    const Window parent = makeParent(0, 0);
    auto window = open(parent);
    ASSERT_TRUE(window);
    // Destroying the parent from the test's connection destroys the editor window with it.
    XDestroyWindow(display, parent);
    XSync(display, False);
    window->setCursor(os::PointerShape::Hand);  // on a window that no longer exists
    EXPECT_TRUE(Eventually([&] {
        window->pump();
        return window->errorCount() > 0;
    }));
    // Either code may come back for a destroyed window, depending on which request fails first.
    EXPECT_TRUE(window->lastErrorCode() == BadWindow || window->lastErrorCode() == BadDrawable)
        << window->lastErrorCode();
    window.reset();  // this process lives on, and the host's connection saw nothing
}

TEST_F(X11WindowTest, AnswersNullForABadParentOrSize) {
    const Window gone = makeParent(0, 0);
    XDestroyWindow(display, gone);
    // A pixmap is a drawable but not a window, so it cannot serve as a parent.
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 8, 8, 24);
    XSync(display, False);
    const Window parent = makeParent(0, 0);
    struct Case {
        const char* what;
        Window parent;
        int width, height;
    };
    const Case cases[] = {
        {"no parent", 0, Width, Height},         {"destroyed window", gone, Width, Height},
        {"a pixmap", pixmap, Width, Height},     {"never a resource", 0x7ffffff0, Width, Height},
        {"zero width", parent, 0, Height},       {"negative height", parent, Width, -478},
        {"absurd size", parent, 100000, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must answer null; TearDown still requires that none of them caused an error on
        // the test's connection.
        EXPECT_EQ(X11Window::create({reinterpret_cast<void*>(c.parent), c.width, c.height, nullptr}),
                  nullptr);
    }
    XFreePixmap(display, pixmap);
}

TEST_F(X11WindowTest, AnswersNullWithoutADisplay) {
    const std::string saved = std::getenv("DISPLAY");
    // DISPLAY now names a display other than the one the tests use, so the window cannot open its
    // own connection, while the test's open connection still supplies a real root window id.
    setenv("DISPLAY", ":4321", 1);
    auto window =
        X11Window::create({reinterpret_cast<void*>(DefaultRootWindow(display)), Width, Height, nullptr});
    // Restored before the check, so a failure does not leave DISPLAY changed for later tests.
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(window, nullptr);
}

}  // namespace
