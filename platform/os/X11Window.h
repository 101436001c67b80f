// The native window on X11: a child of the host's Window on a Display
// connection of its own, so that it never disturbs the host's connection.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/os/NativeWindow.h"

namespace os {

class X11Window final : public NativeWindow {
public:
    // Null when there is no display, the parent is not a window, or the size is absurd.
    static std::unique_ptr<X11Window> create(const WindowOptions& options);
    ~X11Window() override;

    void setBitmap(const PixelView& bitmap) override;
    void invalidate(const Rect& changed) override;
    void setCursor(PointerShape shape) override;
    void takeKeyFocus(bool take) override;
    void pump() override;
    int width() const override { return windowWidth; }
    int height() const override { return windowHeight; }
    void* nativeHandle() const override;
    int eventDescriptor() const override { return ConnectionNumber(display); }
    bool lost() const override { return connectionLost; }

    // X errors on this window's connection so far. They are kept here instead of
    // reaching the process's error handler (which by default ends the process).
    int errorCount() const { return errors.count; }
    int lastErrorCode() const { return errors.lastCode; }

    struct ErrorLog {
        int count = 0;
        int lastCode = 0;
    };

private:
    // How a 0xAARRGGBB pixel becomes a pixel of the window's visual.
    struct PixelFormat {
        int redShift, greenShift, blueShift;
        int redBits, greenBits, blueBits;
        std::uint32_t fixedBits;  // alpha of 32-bit visuals: always opaque
        bool plain;               // red, green, blue at bits 16, 8, 0 with 8 bits each
    };

    X11Window(Display* display, const WindowOptions& options);
    bool build(Window parent, const WindowOptions& options);
    void handle(const XEvent& event);
    void deliverMouse(MouseAction action, unsigned xButton, int x, int y, unsigned state,
                      bool second = false);
    void deliverKey(XKeyEvent event);
    // Whether a left press at (x, y) and `time` is the second of a double click.
    bool secondPress(int x, int y, Time time);
    void blit(const Rect& area);
    std::uint32_t convert(std::uint32_t argb) const;

    Display* display;
    int windowWidth;
    int windowHeight;
    WindowListener* listener;
    Window window = 0;
    Colormap colormap = 0;  // only when the parent's visual could not be used
    GC gc = nullptr;
    XImage* image = nullptr;
    Cursor cursors[2] = {0, 0};
    PointerShape pointerShape = PointerShape::Arrow;
    PixelFormat format{};
    std::vector<std::uint32_t> staging;  // the window's pixels in the visual's format
    PixelView bitmap;
    Rect dirty;
    ErrorLog errors;
    bool connectionLost = false;  // set by Xlib's exit handler of this connection
    bool keyFocus = false;
    Window focusBefore = 0;  // where the keyboard focus was when we took it
    int revertBefore = 0;
    Time lastPress = 0;  // of the last left press, for double clicks
    int lastPressX = 0, lastPressY = 0;
    bool pressPending = false;  // a first left click that a second press may follow
};

}  // namespace os
