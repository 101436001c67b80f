/*
 * Implements the XHost fixture: SetUp opens the host's Display and installs an error handler that
 * counts errors into file-level counters, which TearDown checks after a final sync, so any X error
 * the handler sees fails the test. Editors open into a mapped parent window from makeParent and
 * are found as that parent's only child. settle and idleUntilShown poll through Eventually, idling
 * the editor and comparing screenshots. Input goes through XTest, with movePointer turning window
 * coordinates into root coordinates first.
 */
#include "tests/xwindow/EditorHost.h"

namespace xwindow {
namespace {

// Every X error on the host's connection; any of them fails the test.
int hostErrors = 0;
int lastHostError = 0;
// Ignores which Display raised the error and returns 0, so Xlib carries on instead of ending the
// process.
int RecordHostError(Display*, XErrorEvent* event) {
    ++hostErrors;
    lastHostError = event->error_code;
    return 0;
}

}  // namespace

void XHost::SetUp() {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "these tests run inside Xvfb (see tests/xwindow/CMakeLists.txt)";
    // Reset before installing the handler so that errors left from an earlier test are not counted
    // against this one.
    hostErrors = 0;
    XSetErrorHandler(RecordHostError);
    int event, error, major, minor;
    // Every input helper below sends events through XTest, so without the extension the test stops
    // here.
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
}

void XHost::TearDown() {
    if (!display) return;
    // XSync waits for the server to answer all pending requests, so their errors reach the handler
    // before the count is checked.
    XSync(display, False);
    EXPECT_EQ(hostErrors, 0) << "last X error code " << lastHostError;
    XCloseDisplay(display);
}

Window XHost::makeParent(int x, int y, int width, int height) {
    const int screen = DefaultScreen(display);
    const Window parent =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0x00808080);
    XMapWindow(display, parent);
    XSync(display, False);
    return parent;
}

std::vector<Window> XHost::children(Window parent) {
    Window root, father, *list = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    // XQueryTree answers zero on failure, leaving the result empty; any list it did return is
    // freed either way.
    if (XQueryTree(display, parent, &root, &father, &list, &count) && list) result.assign(list, list + count);
    if (list) XFree(list);
    return result;
}

Window XHost::editorIn(Window parent) {
    const std::vector<Window> list = children(parent);
    // An empty parent, or one holding more than one child, gives 0.
    return list.size() == 1 ? list[0] : 0;
}

Picture XHost::screenshot(Window window, int width, int height) {
    Picture picture;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return picture;
    auto channel = [](unsigned long pixel, unsigned long mask) {
        // Shifts the masked bits down by the mask's trailing zeros, e.g. red_mask 0xff0000 shifts
        // by 16, and keeps 8 bits.
        return static_cast<std::uint32_t>((pixel & mask) >> __builtin_ctzl(mask)) & 0xff;
    };
    picture.width = width;
    picture.height = height;
    picture.rgb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back(channel(pixel, image->red_mask) << 16 |
                                  channel(pixel, image->green_mask) << 8 | channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

bool XHost::idleUntilShown(Editor& editor, Window window, const Picture& expected) {
    return Eventually([&] {
        editor.idle();
        // The screenshot is taken at expected's size, so only that area is compared, and sizes
        // must match too.
        return screenshot(window, expected.width, expected.height) == expected;
    });
}

Window XHost::openEditor(Editor& editor, int x, int y) {
    const Window parent = makeParent(x, y);
    EXPECT_TRUE(editor.open(parent));
    const Window window = editorIn(parent);
    EXPECT_NE(window, 0u);
    if (window) settle(editor, window);
    return window;
}

Picture XHost::settle(Editor& editor, Window window) {
    Picture last;
    // On the first pass last is empty, so settling needs at least two screenshots; if a screenshot
    // fails, the empty picture equals the empty start and settle returns at once.
    Eventually([&] {
        editor.idle();
        sync();
        usleep(3000);
        Picture now = screenshot(window);
        const bool still = now == last;
        last = std::move(now);
        return still;
    });
    // Eventually's answer is dropped: when the picture never stands still, the last screenshot is
    // returned anyway.
    return last;
}

void XHost::click(Window window, const Area& area) {
    movePointer(window, area.centreX(), area.centreY());
    button(1, true);
    button(1, false);
    // Makes sure the press and release have reached the server before the caller goes on.
    sync();
}

void XHost::movePointer(Window window, int x, int y) {
    int ox = 0, oy = 0;
    Window child;
    // Finds where the window's top-left corner lies on the root window, so x and y count from that
    // corner.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &ox, &oy, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
}

void XHost::button(unsigned number, bool down) { XTestFakeButtonEvent(display, number, down, CurrentTime); }

void XHost::key(unsigned long keysym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, CurrentTime);
}

}  // namespace xwindow
