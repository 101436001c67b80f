// The cursor an X server shows at the pointer, read back with XFixes, and the
// pictures of the font cursors to compare it with. Include after the test
// framework: Xlib's macros (None, Bool ...) would clash with it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <vector>

namespace xserver {

// A cursor as an image with its hot spot.
struct CursorPicture {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const CursorPicture&) const = default;
};

// True when the server can show its cursor image (XFixes 2 or later).
inline bool CanReadCursor(Display* display) {
    int event, error, major = 2, minor = 0;
    if (!XFixesQueryExtension(display, &event, &error)) return false;
    XFixesQueryVersion(display, &major, &minor);
    return major >= 2;
}

// The cursor shown at the pointer now.
inline CursorPicture CurrentCursor(Display* display) {
    CursorPicture picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        picture = {image->width, image->height, image->xhot, image->yhot,
                   std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
        XFree(image);
    }
    return picture;
}

// What the server shows for the font cursor `shape` over a probe window of
// its own at (x, y) of the screen; the pointer is left there.
inline CursorPicture FontCursorPicture(Display* display, unsigned shape, int x, int y) {
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, 40, 40, 0, 0, 0);
    const Cursor cursor = XCreateFontCursor(display, shape);
    XDefineCursor(display, probe, cursor);
    XMapRaised(display, probe);
    XSync(display, False);
    XTestFakeMotionEvent(display, DefaultScreen(display), x + 10, y + 10, CurrentTime);
    XSync(display, False);
    const CursorPicture picture = CurrentCursor(display);
    XDestroyWindow(display, probe);
    XFreeCursor(display, cursor);
    XSync(display, False);
    return picture;
}

}  // namespace xserver
